#!/usr/bin/env python3
"""Writes the demo location's meshes and skeletons as OGRE XML into tools/meshes/.

Every mesh is a plain low-poly composition of boxes, wedges, cylinders and cones, flat-shaded,
with box-mapped texture coordinates. Units are data-file units (a scene object of size 1 shows the
mesh at its size in data units); y is up and the origin lies at the middle of the base. The build
turns each file into a binary mesh in game/resources/meshes/ with OgreXMLConverter.

Run: python3 tools/make_meshes.py   (standard library only; the output is deterministic)
"""
import math
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "meshes")
MATERIAL = "demo_plain"


class Mesh:
    def __init__(self):
        self.polygons = []  # flat convex polygons, points counter-clockwise seen from the front
        self.bones = []  # the bone each polygon hangs on, when the mesh has a skeleton
        self.skeleton = None  # the skeleton file it links to

    def quad(self, a, b, c, d):
        self.polygon([a, b, c, d])

    def polygon(self, points):
        self.polygons.append(list(points))
        self.bones.append(0)

    def add(self, other, transform=lambda p: p):
        """Appends another mesh's polygons moved by a transform of points."""
        for points, bone in zip(other.polygons, other.bones):
            self.polygons.append([transform(p) for p in points])
            self.bones.append(bone)

    def xml(self):
        vertices, faces, bones = [], [], []
        for points, bone in zip(self.polygons, self.bones):
            n = normal(points[0], points[1], points[2])
            # Box mapping: project on the plane the normal faces most.
            axis = max(range(3), key=lambda i: abs(n[i]))
            u_axis, v_axis = [(2, 1), (0, 2), (0, 1)][axis]
            base = len(vertices)
            for p in points:
                vertices.append((p, n, (p[u_axis], -p[v_axis])))
                bones.append(bone)
            for i in range(1, len(points) - 1):
                faces.append((base, base + i, base + i + 1))
        lines = ["<mesh>", "  <submeshes>",
                 '    <submesh material="%s" usesharedvertices="false" use32bitindexes="false" '
                 'operationtype="triangle_list">' % MATERIAL,
                 '      <faces count="%d">' % len(faces)]
        for a, b, c in faces:
            lines.append('<face v1="%d" v2="%d" v3="%d"/>' % (a, b, c))
        lines += ["      </faces>",
                  '      <geometry vertexcount="%d">' % len(vertices),
                  '        <vertexbuffer positions="true" normals="true" texture_coords="1" '
                  'texture_coord_dimensions_0="2">']
        for p, n, uv in vertices:
            lines.append('<vertex><position x="%s" y="%s" z="%s"/>'
                         '<normal x="%s" y="%s" z="%s"/><texcoord u="%s" v="%s"/></vertex>'
                         % tuple(f(v) for v in (*p, *n, *uv)))
        lines += ["        </vertexbuffer>", "      </geometry>"]
        if self.skeleton:
            lines.append("      <boneassignments>")
            for i, bone in enumerate(bones):
                lines.append('<vertexboneassignment vertexindex="%d" boneindex="%d" weight="1"/>'
                             % (i, bone))
            lines.append("      </boneassignments>")
        lines += ["    </submesh>", "  </submeshes>"]
        if self.skeleton:
            lines.append('  <skeletonlink name="%s"/>' % self.skeleton)
        lines += ["</mesh>", ""]
        return "\n".join(lines)


def f(v):
    text = ("%.4f" % v).rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def normal(a, b, c):
    u, v = sub(b, a), sub(c, a)
    n = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
    length = math.sqrt(sum(x * x for x in n)) or 1.0
    return tuple(x / length for x in n)


# --- primitives -------------------------------------------------------------------------------

def box(sx, sy, sz, x=0.0, y=0.0, z=0.0):
    """A box sx wide (x), sy high (y, from y up), sz deep (z), centred on x and z."""
    m = Mesh()
    x0, x1, y0, y1, z0, z1 = x - sx / 2, x + sx / 2, y, y + sy, z - sz / 2, z + sz / 2
    m.quad((x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1))  # front +z
    m.quad((x1, y0, z0), (x0, y0, z0), (x0, y1, z0), (x1, y1, z0))  # back -z
    m.quad((x1, y0, z1), (x1, y0, z0), (x1, y1, z0), (x1, y1, z1))  # +x
    m.quad((x0, y0, z0), (x0, y0, z1), (x0, y1, z1), (x0, y1, z0))  # -x
    m.quad((x0, y1, z1), (x1, y1, z1), (x1, y1, z0), (x0, y1, z0))  # top
    m.quad((x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1))  # bottom
    return m


def frustum(r0, r1, h, segments=12, x=0.0, y=0.0, z=0.0):
    """A cylinder (r0 == r1) or a cone stump along y from y to y + h; r1 may be 0 (a cone)."""
    m = Mesh()
    ring = [(math.cos(2 * math.pi * i / segments), math.sin(2 * math.pi * i / segments))
            for i in range(segments)]
    for i in range(segments):
        c0, s0 = ring[i]
        c1, s1 = ring[(i + 1) % segments]
        a = (x + r0 * c0, y, z - r0 * s0)
        b = (x + r0 * c1, y, z - r0 * s1)
        if r1 > 0:
            c = (x + r1 * c1, y + h, z - r1 * s1)
            d = (x + r1 * c0, y + h, z - r1 * s0)
            m.quad(a, b, c, d)
        else:
            m.polygon([a, b, (x, y + h, z)])
    m.polygon([(x + r0 * c, y, z + r0 * s) for c, s in ring])  # bottom
    if r1 > 0:
        m.polygon([(x + r1 * c, y + h, z - r1 * s) for c, s in ring])  # top
    return m


def cylinder(r, h, segments=12, x=0.0, y=0.0, z=0.0):
    return frustum(r, r, h, segments, x, y, z)


def cone(r, h, segments=12, x=0.0, y=0.0, z=0.0):
    return frustum(r, 0.0, h, segments, x, y, z)


def roof(sx, sy, sz, x=0.0, y=0.0, z=0.0):
    """A gable roof: a triangular prism sx long along x, ridge sy above its base, sz deep."""
    m = Mesh()
    x0, x1, y0, y1, z0, z1 = x - sx / 2, x + sx / 2, y, y + sy, z - sz / 2, z + sz / 2
    m.quad((x0, y0, z1), (x1, y0, z1), (x1, y1, z), (x0, y1, z))
    m.quad((x1, y0, z0), (x0, y0, z0), (x0, y1, z), (x1, y1, z))
    m.polygon([(x1, y0, z1), (x1, y0, z0), (x1, y1, z)])
    m.polygon([(x0, y0, z0), (x0, y0, z1), (x0, y1, z)])
    m.quad((x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1))
    return m


def wedge(sx, sy, sz, x=0.0, y=0.0, z=0.0):
    """A ramp: full height at -z, nothing at +z."""
    m = Mesh()
    x0, x1, y0, y1, z0, z1 = x - sx / 2, x + sx / 2, y, y + sy, z - sz / 2, z + sz / 2
    m.quad((x0, y0, z1), (x1, y0, z1), (x1, y1, z0), (x0, y1, z0))  # slope
    m.quad((x1, y0, z0), (x0, y0, z0), (x0, y1, z0), (x1, y1, z0))  # back
    m.polygon([(x1, y0, z1), (x1, y0, z0), (x1, y1, z0)])
    m.polygon([(x0, y0, z0), (x0, y0, z1), (x0, y1, z0)])
    m.quad((x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1))
    return m


def turned(mesh, yaw=0.0, pitch=0.0, roll=0.0, x=0.0, y=0.0, z=0.0):
    """The mesh turned about y, then x, then z (degrees) and moved."""
    cy, sy_ = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    cp, sp = math.cos(math.radians(pitch)), math.sin(math.radians(pitch))
    cr, sr = math.cos(math.radians(roll)), math.sin(math.radians(roll))

    def t(p):
        px, py, pz = p
        px, pz = px * cy + pz * sy_, -px * sy_ + pz * cy
        py, pz = py * cp - pz * sp, py * sp + pz * cp
        px, py = px * cr - py * sr, px * sr + py * cr
        return (px + x, py + y, pz + z)

    out = Mesh()
    out.add(mesh, t)
    return out


def group(*parts):
    m = Mesh()
    for part in parts:
        m.add(part)
    return m


def on_bone(bone, mesh):
    """The mesh with every polygon hung on the bone."""
    mesh.bones = [bone] * len(mesh.polygons)
    return mesh


# --- the demo meshes --------------------------------------------------------------------------

def wheel(x, z, r=0.35, w=0.25):
    return turned(cylinder(r, w, 10), roll=90, x=x + w / 2, y=r, z=z)


MESHES = {
    # world
    "wall": lambda: group(box(8, 3, 0.5), box(8.2, 0.3, 0.7, y=3)),
    # The front wall leaves a doorway 1.6 wide and 2.4 high, 0.4 deep, where a door may stand.
    # Hollow, so that a room can be furnished inside it: back, side and front walls, a ceiling.
    "house": lambda: group(box(10, 4, 0.4, z=-3.8), box(0.4, 4, 7.2, x=-4.8, z=0),
                           box(0.4, 4, 7.2, x=4.8, z=0), box(9.2, 0.2, 7.2, y=3.8, z=0),
                           box(4.2, 4, 0.4, x=-2.9, z=3.8),
                           box(4.2, 4, 0.4, x=2.9, z=3.8), box(1.6, 1.6, 0.4, y=2.4, z=3.8),
                           roof(10.6, 2.5, 8.6, y=4),
                           box(1.2, 1.0, 0.2, x=-3, y=1.6, z=4.05),
                           box(1.2, 1.0, 0.2, x=3, y=1.6, z=4.05), box(0.8, 2, 0.8, x=3, y=5)),
    "tower": lambda: group(cylinder(1.5, 12, 10), box(4.5, 0.5, 4.5, y=12),
                           box(4.5, 1.0, 0.2, y=12.5, z=2.15), box(4.5, 1.0, 0.2, y=12.5, z=-2.15),
                           box(0.2, 1.0, 4.5, x=2.15, y=12.5), box(0.2, 1.0, 4.5, x=-2.15, y=12.5),
                           cone(0.8, 2.0, 8, y=13)),
    # props
    "crate": lambda: group(box(1, 1, 1), box(1.04, 0.12, 1.04, y=0.05),
                           box(1.04, 0.12, 1.04, y=0.83)),
    "crate_plank": lambda: box(1, 0.1, 0.25),
    "crate_splinter": lambda: wedge(0.15, 0.1, 0.6),
    "door": lambda: group(box(1.2, 2.2, 0.15), box(0.12, 0.12, 0.3, x=0.45, y=1.05)),
    "gate": lambda: group(box(0.4, 3.2, 0.4, x=-2), box(0.4, 3.2, 0.4, x=2),
                          box(4.4, 0.3, 0.3, y=2.9),
                          *[box(0.12, 2.6, 0.12, x=-1.5 + 0.5 * i, y=0.2) for i in range(7)]),
    "lamp_post": lambda: group(box(0.5, 0.3, 0.5), cylinder(0.1, 4.2, 8, y=0.3),
                               box(0.8, 0.1, 0.1, x=0.3, y=4.3)),
    "lamp_head": lambda: group(frustum(0.35, 0.12, 0.35, 8), cylinder(0.12, 0.1, 8, y=0.35)),
    "campfire": lambda: group(*[box(0.3, 0.2, 0.3, x=0.7 * math.cos(a), z=0.7 * math.sin(a))
                                for a in [i * math.pi / 4 for i in range(8)]],
                              turned(cylinder(0.08, 1.1, 6), roll=90, x=0.55, y=0.1),
                              turned(cylinder(0.08, 1.1, 6), roll=90, yaw=90, z=-0.55, y=0.1)),
    "beacon": lambda: group(cylinder(0.35, 0.3, 10), cylinder(0.2, 1.6, 10, y=0.3),
                            cone(0.3, 0.5, 10, y=1.9)),
    "sign": lambda: group(box(0.12, 1.6, 0.12), box(1.4, 0.8, 0.08, y=1.5, z=0.08)),
    "race_gate": lambda: group(box(0.3, 4.0, 0.3, x=-3), box(0.3, 4.0, 0.3, x=3),
                               box(6.3, 0.5, 0.3, y=4.0), cone(0.3, 0.6, 8, x=-3, y=4.5),
                               cone(0.3, 0.6, 8, x=3, y=4.5)),
    "alarm_box": lambda: group(box(0.5, 0.7, 0.3), cylinder(0.1, 0.15, 8, y=0.7)),
    "repair_kit": lambda: group(box(0.6, 0.3, 0.4), box(0.3, 0.05, 0.1, y=0.3)),
    "battery": lambda: group(cylinder(0.18, 0.6, 10), cylinder(0.07, 0.08, 8, y=0.6)),
    "grenade_box": lambda: group(box(0.8, 0.4, 0.5), box(0.84, 0.06, 0.54, y=0.4)),
    "grenade": lambda: group(cylinder(0.08, 0.2, 8), cylinder(0.03, 0.06, 6, y=0.2)),
    # turrets
    "turret_base": lambda: group(frustum(1.0, 0.7, 0.6, 10), cylinder(0.6, 0.6, 10, y=0.6)),
    "ceiling_mount": lambda: group(box(1.2, 0.2, 1.2), cylinder(0.2, 0.6, 8, y=-0.6)),
    "rocket_tower_base": lambda: group(box(1.8, 0.5, 1.8), box(1.2, 2.0, 1.2, y=0.5)),
    "turret_head": lambda: group(box(1.0, 0.6, 1.0), turned(cylinder(0.1, 1.2, 8), pitch=90,
                                                             y=0.3, z=-0.5)),
    "ceiling_gun_head": lambda: group(box(0.6, 0.4, 0.6, y=-0.4),
                                      turned(cylinder(0.07, 0.8, 8), pitch=90, y=-0.2, z=-0.3)),
    "rocket_tower_head": lambda: group(box(1.4, 0.8, 1.0),
                                       *[turned(cylinder(0.12, 1.0, 8), pitch=90, x=dx, y=dy,
                                                z=-0.4) for dx in (-0.35, 0.35)
                                         for dy in (0.2, 0.6)]),
    # shots and casings
    "bullet_case": lambda: cylinder(0.03, 0.1, 6),
    "rocket_case": lambda: cylinder(0.08, 0.35, 8),
    "rocket_model": lambda: turned(group(cylinder(0.08, 0.6, 8), cone(0.08, 0.2, 8, y=0.6)),
                                   pitch=-90),
}

# Actor bodies and combat droids: a hull, a head or turret, wheels, legs or a mast.
MESHES.update({
    # the hidden body of a hero that is only a view: it carries the camera
    "empty_body": lambda: box(0.1, 0.1, 0.1),
    "hero_droid_body": lambda: group(box(1.0, 0.8, 1.2, y=0.6), box(0.6, 0.4, 0.6, y=1.4),
                                     box(0.3, 0.15, 0.1, y=1.55, z=-0.32)),
    "hero_droid_legs": lambda: group(box(0.25, 0.6, 0.3, x=-0.35), box(0.25, 0.6, 0.3, x=0.35)),
    "guard_droid_body": lambda: group(cylinder(0.6, 1.2, 10, y=0.2), cone(0.6, 0.5, 10, y=1.4)),
    "scout_droid_body": lambda: group(box(0.8, 0.5, 1.2, y=0.5), box(0.3, 0.3, 0.4, y=1.0,
                                                                    z=-0.3)),
    "rocket_walker_body": lambda: group(box(1.6, 1.0, 1.4, y=1.6),
                                        box(0.4, 0.4, 1.0, x=-1.0, y=2.0),
                                        box(0.4, 0.4, 1.0, x=1.0, y=2.0)),
    "rocket_walker_legs": lambda: group(box(0.3, 1.6, 0.4, x=-0.5), box(0.3, 1.6, 0.4, x=0.5),
                                        box(0.5, 0.15, 0.8, x=-0.5), box(0.5, 0.15, 0.8, x=0.5)),
    "race_flyer_body": lambda: group(wedge(1.4, 0.5, 3.0, y=0.3), box(2.8, 0.1, 0.8, y=0.4, z=0.6),
                                     box(0.1, 0.6, 0.5, y=0.5, z=1.2)),
    "raider_body": lambda: group(box(1.4, 0.5, 1.8, y=0.4), wheel(-0.8, -0.6), wheel(-0.8, 0.6),
                                 wheel(0.55, -0.6), wheel(0.55, 0.6)),
    "heavy_body": lambda: group(box(1.8, 0.8, 2.2, y=0.4), box(1.5, 0.3, 1.8, y=1.2)),
    "sniper_body": lambda: group(box(1.0, 0.6, 1.6, y=0.6), box(0.2, 0.6, 0.2, x=-0.4),
                                 box(0.2, 0.6, 0.2, x=0.4)),
    "grenader_body": lambda: group(box(1.5, 0.7, 1.7, y=0.4), roof(1.5, 0.3, 1.7, y=1.1)),
    "emi_body": lambda: group(cylinder(0.8, 0.8, 12, y=0.3), cylinder(0.2, 0.6, 8, y=1.1)),
    "komander_body": lambda: group(box(1.6, 1.0, 2.0, y=0.5), box(1.0, 0.5, 1.0, y=1.5),
                                   wheel(-0.95, -0.7), wheel(-0.95, 0.7), wheel(0.7, -0.7),
                                   wheel(0.7, 0.7)),
    "raider_turret": lambda: group(cylinder(0.35, 0.3, 10), box(0.3, 0.25, 0.5, y=0.05,
                                                               z=-0.3)),
    "heavy_turret": lambda: group(box(1.0, 0.5, 1.0), turned(cylinder(0.12, 1.4, 8), pitch=90,
                                                            y=0.25, z=-0.5)),
    "sniper_turret": lambda: group(box(0.5, 0.35, 0.6), turned(cylinder(0.05, 1.6, 6), pitch=90,
                                                              y=0.18, z=-0.3)),
    "grenader_turret": lambda: group(box(0.8, 0.4, 0.8), turned(cylinder(0.18, 0.6, 8),
                                                               pitch=60, y=0.2, z=-0.3)),
    "emi_dish": lambda: group(cylinder(0.1, 0.3, 6), frustum(0.1, 0.7, 0.3, 12, y=0.3)),
    "raider_barrel": lambda: turned(cylinder(0.06, 0.9, 8), pitch=90),
    "raider_wheel": lambda: wheel(-0.125, 0.0),
    "heavy_track": lambda: group(box(0.4, 0.5, 2.2), roof(0.4, 0.15, 2.2, y=0.5)),
    "komander_antenna": lambda: group(cylinder(0.04, 1.5, 6), cone(0.1, 0.2, 6, y=1.5)),
})


# A townsperson's bones: the body, then the legs at the hips, the arms at the shoulders and the
# head at the neck, for a figure of height 1.0 (the others are a few hundredths shorter).
FIGURE_BONES = [("body", (0.0, 0.0, 0.0)), ("leg_left", (-0.12, 0.8, 0.0)),
                ("leg_right", (0.12, 0.8, 0.0)), ("arm_left", (-0.33, 1.42, 0.0)),
                ("arm_right", (0.33, 1.42, 0.0)), ("head", (0.0, 1.5, 0.0))]
BODY, LEG_LEFT, LEG_RIGHT, ARM_LEFT, ARM_RIGHT, HEAD = range(6)


def figure(*extra, height=1.0):
    """A standing townsperson: legs, body, arms and head, about 1.8 high (times height), on the
    figure skeleton; the extra parts go with the body."""
    h = height
    m = group(on_bone(LEG_LEFT, box(0.18, 0.8 * h, 0.2, x=-0.12)),
              on_bone(LEG_RIGHT, box(0.18, 0.8 * h, 0.2, x=0.12)),
              box(0.5, 0.65 * h, 0.3, y=0.8 * h),
              on_bone(ARM_LEFT, box(0.12, 0.6 * h, 0.14, x=-0.33, y=0.82 * h)),
              on_bone(ARM_RIGHT, box(0.12, 0.6 * h, 0.14, x=0.33, y=0.82 * h)),
              on_bone(HEAD, box(0.24, 0.26, 0.24, y=1.5 * h)), *extra)
    m.skeleton = "figure.skeleton"
    return m


# Townspeople.
MESHES.update({
    "townsman": lambda: figure(),
    "townswoman": lambda: figure(frustum(0.32, 0.22, 0.6, 10, y=0.3), height=0.95),
    "elder": lambda: figure(cylinder(0.03, 1.5, 6, x=0.45, z=0.15), height=0.93),
})


def swing(period, cycles, keys):
    """Keyframes of a motion repeated: keys are (time within one period, angle in degrees)."""
    frames = []
    for cycle in range(cycles):
        for t, angle in keys:
            if cycle > 0 and t == 0:
                continue
            frames.append((cycle * period + t, angle))
    return frames


# The figure's animations: name, length in seconds, and per bone its axis and keyframes (time,
# degrees). The walk runs for half a minute of steps: the townspeople start it when they set off
# and the engine plays an animation once through.
WALK_STEP = [(0.0, 0), (0.25, 25), (0.5, 0), (0.75, -25), (1.0, 0)]
ARM_STEP = [(0.0, 0), (0.25, -20), (0.5, 0), (0.75, 20), (1.0, 0)]
FIGURE_ANIMATIONS = [
    ("walk", 30.0, {LEG_LEFT: ((1, 0, 0), swing(1.0, 30, WALK_STEP)),
                    LEG_RIGHT: ((1, 0, 0), swing(1.0, 30, [(t, -a) for t, a in WALK_STEP])),
                    ARM_LEFT: ((1, 0, 0), swing(1.0, 30, ARM_STEP)),
                    ARM_RIGHT: ((1, 0, 0), swing(1.0, 30, [(t, -a) for t, a in ARM_STEP]))}),
    ("idle_stand", 2.0, {HEAD: ((0, 1, 0), [(0.0, 0), (0.5, 6), (1.0, 0), (1.5, -6), (2.0, 0)]),
                         ARM_LEFT: ((1, 0, 0), [(0.0, 0), (1.0, 4), (2.0, 0)]),
                         ARM_RIGHT: ((1, 0, 0), [(0.0, 0), (1.0, 4), (2.0, 0)])}),
    ("idle_look", 1.5, {HEAD: ((0, 1, 0), [(0.0, 0), (0.4, 45), (0.6, 45), (1.0, -45),
                                           (1.5, 0)])}),
    ("idle_stretch", 2.5, {ARM_LEFT: ((0, 0, 1), [(0.0, 0), (0.8, -150), (1.6, -150),
                                                  (2.5, 0)]),
                           ARM_RIGHT: ((0, 0, 1), [(0.0, 0), (0.8, 150), (1.6, 150),
                                                   (2.5, 0)])}),
]


def skeleton_xml(bones, animations):
    lines = ["<skeleton>", "  <bones>"]
    for i, (name, (x, y, z)) in enumerate(bones):
        lines += ['    <bone id="%d" name="%s">' % (i, name),
                  '      <position x="%s" y="%s" z="%s"/>' % (f(x), f(y), f(z)),
                  '      <rotation angle="0"><axis x="1" y="0" z="0"/></rotation>', "    </bone>"]
    lines += ["  </bones>", "  <bonehierarchy>"]
    for name, _ in bones[1:]:
        lines.append('    <boneparent bone="%s" parent="%s"/>' % (name, bones[0][0]))
    lines += ["  </bonehierarchy>", "  <animations>"]
    for name, length, tracks in animations:
        lines += ['    <animation name="%s" length="%s">' % (name, f(length)), "      <tracks>"]
        for bone in sorted(tracks):
            (ax, ay, az), keys = tracks[bone]
            lines += ['        <track bone="%s">' % bones[bone][0], "          <keyframes>"]
            for t, degrees in keys:
                lines.append('<keyframe time="%s"><translate x="0" y="0" z="0"/>'
                             '<rotate angle="%s"><axis x="%d" y="%d" z="%d"/></rotate></keyframe>'
                             % (f(t), f(math.radians(degrees)), ax, ay, az))
            lines += ["          </keyframes>", "        </track>"]
        lines += ["      </tracks>", "    </animation>"]
    lines += ["  </animations>", "</skeleton>", ""]
    return "\n".join(lines)


SKELETONS = {"figure": lambda: skeleton_xml(FIGURE_BONES, FIGURE_ANIMATIONS)}


# --- the droid-battle markers -------------------------------------------------------------------
# The ground grid covers one 8 x 8 block of battle cells (3.515 data units each); the frames and the
# arrow are one cell wide at scale 1, the battle scales them to the cell size.

CELL = 3.515


def ground_grid(cells=8, line=0.05):
    extent = cells * CELL
    m = Mesh()
    for i in range(cells + 1):
        at = -extent / 2 + i * CELL
        m.add(box(line, 0.01, extent + line, x=at))
        m.add(box(extent + line, 0.01, line, z=at))
    return m


def frame(size=0.92, bar=0.06):
    half = size / 2
    return group(box(size, 0.01, bar, z=-half), box(size, 0.01, bar, z=half),
                 box(bar, 0.01, size, x=-half), box(bar, 0.01, size, x=half))


def corners(size=0.92, arm=0.25, bar=0.07):
    half = size / 2
    parts = []
    for sx in (-1, 1):
        for sz in (-1, 1):
            parts.append(box(arm, 0.015, bar, x=sx * (half - arm / 2), z=sz * half))
            parts.append(box(bar, 0.015, arm, x=sx * half, z=sz * (half - arm / 2)))
    return group(*parts)


def arrow():
    m = Mesh()
    # A flat chevron pointing along +z, seen from above.
    m.polygon([(0, 0.01, 0.3), (-0.25, 0.01, 0.0), (-0.1, 0.01, 0.0), (0, 0.01, 0.1)])
    m.polygon([(0, 0.01, 0.3), (0, 0.01, 0.1), (0.1, 0.01, 0.0), (0.25, 0.01, 0.0)])
    m.add(box(0.1, 0.01, 0.25, z=-0.125))
    return m


MESHES.update({
    "btl_ground_grid": ground_grid,
    "btl_frame": frame,
    "btl_selframe": lambda: group(frame(0.8, 0.04), corners()),
    "btl_frame_attack": lambda: group(corners(0.95, 0.3, 0.09),
                                      *[turned(box(0.3, 0.015, 0.06, x=0.3), yaw=a)
                                        for a in (45, 135, 225, 315)]),
    "btl_path_arrow": arrow,
})


def wreck(source, tilt, cut=0.6):
    """A wreck: the shape tilted over, with two loose pieces beside it."""
    return lambda: group(turned(source(), roll=tilt, pitch=tilt / 2, y=0.1),
                         box(0.5 * cut, 0.2, 0.4 * cut, x=0.6, z=0.4),
                         box(0.4 * cut, 0.15, 0.6 * cut, x=-0.5, z=-0.3))


MESHES.update({
    "turret_base_wreck_1": wreck(lambda: frustum(1.0, 0.6, 0.4, 8), 12),
    "turret_base_wreck_2": wreck(lambda: frustum(1.0, 0.8, 0.25, 7), -8),
    "turret_head_wreck": wreck(lambda: box(0.9, 0.4, 0.9), 25),
    "turret_barrel_wreck": lambda: turned(cylinder(0.1, 1.0, 6), roll=80, pitch=10, y=0.1),
    "ceiling_gun_wreck": wreck(lambda: box(0.6, 0.3, 0.6), 30),
    "rocket_tower_wreck": wreck(lambda: group(box(1.8, 0.5, 1.8), box(1.2, 0.8, 1.2, y=0.5)), 6),
    "rocket_tower_head_wreck": wreck(lambda: box(1.3, 0.6, 0.9), 20),
    "raider_wreck": wreck(lambda: box(1.4, 0.4, 1.8, y=0.1), 10),
    "heavy_wreck": wreck(lambda: group(box(1.8, 0.6, 2.2), box(1.2, 0.2, 1.4, y=0.6)), 8),
    "heavy_turret_wreck": wreck(lambda: box(0.9, 0.4, 0.9), 28),
    "sniper_wreck": wreck(lambda: box(1.0, 0.5, 1.6, y=0.1), 14),
    "grenader_wreck": wreck(lambda: group(box(1.5, 0.5, 1.7), roof(1.5, 0.25, 1.7, y=0.5)), 9),
    "emi_wreck": wreck(lambda: cylinder(0.8, 0.5, 10), 16),
    "komander_wreck": wreck(lambda: group(box(1.6, 0.7, 2.0), box(0.9, 0.3, 0.9, y=0.7)), 7),
})


def main():
    os.makedirs(OUT, exist_ok=True)
    for name in sorted(MESHES):
        with open(os.path.join(OUT, name + ".mesh.xml"), "w", newline="\n") as out:
            out.write(MESHES[name]().xml())
    for name in sorted(SKELETONS):
        with open(os.path.join(OUT, name + ".skeleton.xml"), "w", newline="\n") as out:
            out.write(SKELETONS[name]())
    print("%d meshes and %d skeletons written to %s" % (len(MESHES), len(SKELETONS), OUT))


if __name__ == "__main__":
    main()
