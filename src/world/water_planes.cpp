#include "world/water_planes.h"

#include "platform/engine.h"
#include "scene/water_planes.h"

void UpdateWaterPlanes() {
  List<WaterPlane>& planes = water_planes.WaterPlanes;
  for (planes.Reset(); WaterPlane* plane = planes.Next();) {
    // One whole turn at most is taken off, so a phase of exactly 360 stays for a frame.
    plane->phase += plane->phase_speed;
    if (plane->phase > 360.0f) plane->phase -= 360.0f;
    // A mesh that is gone has no vertices to rewrite.
    if (!IsMesh(plane->mesh)) continue;
    UpdateMesh(plane->mesh, 0);
    if (plane->rolling == 1)
      BuildRollingWaveGrid(plane->columns, plane->rows, plane->phase, plane->column_step,
                           plane->row_step, plane->amplitude, plane->texture_repeat);
    else
      BuildWaveGrid(plane->columns, plane->rows, plane->phase, plane->column_step, plane->row_step,
                    plane->amplitude, plane->texture_repeat);
    FinishMesh(0);
  }
}
