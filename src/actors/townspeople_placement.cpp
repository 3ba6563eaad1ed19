#include "actors/townspeople_placement.h"

#include <charconv>

#include "actors/trader_stock.h"
#include "core/colour.h"
#include "core/data_file.h"
#include "core/log.h"
#include "core/number_pools.h"
#include "core/random_geometry.h"
#include "model/data_model.h"
#include "model/defs/npc_types.h"
#include "model/interface_assets.h"
#include "model/townspeople.h"
#include "platform/draw2d.h"
#include "platform/engine.h"
#include "scene/placed_objects.h"
#include "scene/scene_line_check.h"

namespace {

constexpr int kPlateWidth = 360;
constexpr int kPlateHeight = 36;
constexpr int64_t kBlendColour = 4;

std::string Shortest(float value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

// The position text of the object line: the fields as written, or the type's first path point in
// file units. Without either the person stands at the origin.
std::string PositionText(const std::string& value, const NpcType& type) {
  if (!Field(value, 2).empty())
    return Field(value, 2) + "," + Field(value, 3) + "," + Field(value, 4);
  if (type.path.Empty()) return "0,0,0";
  const NpcPathPoint& first = *type.path.begin();
  const float ws = world_values.world_scale;
  return Shortest(first.x / ws) + "," + Shortest(first.y / ws) + "," + Shortest(first.z / ws);
}

// The entity CreateSceneObject makes first: the next number of the entity counter.
int64_t NextEntityNumber() {
  const int64_t counter = number_pools.entity_number;
  const int64_t next = TakeEntityNumber();
  number_pools.entity_number = counter;
  return next;
}

// Facing the second path point, the first one walked to; with a shorter path the line's yaw.
float StartHeading(int64_t entity, const NpcType& type, int64_t yaw) {
  if (type.path.Size() < 2) return static_cast<float>(yaw);
  const NpcPathPoint& second = *++type.path.begin();
  const float heading =
      CalcHeadingToPoint(RoundHalfEven(EntityX(entity)), RoundHalfEven(EntityZ(entity)),
                         RoundHalfEven(second.x), RoundHalfEven(second.z));
  return static_cast<float>(FloatToInt(heading) + 180);
}

// The display name's text on a plate of its own above the person: text, raise, size.
int64_t MakeNamePlate(int64_t entity, const std::string& display_name) {
  const std::string text = Field(display_name, 1);
  const float raise = FloatField(display_name, 2);
  const float size = FloatField(display_name, 3);
  const int64_t group = TakeBillboardGroupNumber();
  const int64_t material = TakeMaterialNumber();
  const int64_t texture = TakeSceneTextureNumber();
  CreateTexture(texture, kPlateWidth, kPlateHeight);
  LockTexture(texture);
  draw_font(interface_assets.label_font);
  draw_text(kPlateWidth / 2 - text_width(text) / 2, 1, text, PackColour(255, 255, 120, 255));
  draw_end();
  CreateMaterial(material, TextureID(texture));
  MaterialBlendingMode(material, kBlendColour);
  DisableMaterialLighting(material, 1);
  MaterialFilteringMode(material, 2);
  CreateBillboardGroup(group, MaterialID(material), 1.0f, 1.0f);
  AddBillboard(group, 0, 0, 0);
  ResizeBillboard(0, group, size, size / 10.0f);
  AttachEntityObject2(entity, "", BillboardGroupID(group));
  MoveBillboardGroup(group, 0, raise, 0);
  return group;
}

}  // namespace

void AddSceneNpc(const std::string& value) {
  // Place and turn are optional; what is given must be numbers within the world.
  if (!CheckSceneLine(value, ",", 1, {2, 3, 4, 5, 6, 7}) ||
      (!Field(value, 2).empty() &&
       !CheckSceneMeasures(value, ",", SceneMeasure::kPlace, {2, 3, 4})) ||
      !CheckSceneMeasures(value, ",", SceneMeasure::kTurn, {5, 6, 7}))
    return;
  const std::string name = Field(value, 1);
  const NpcType* type = npc_types.NpcTypes.Find(name);
  if (!type) {
    WriteLog("! ! Townsperson not configured : " + name + " !");
    return;
  }
  // Placed all the same, standing still: the routine it would follow is named but not there.
  if (!npc_types.NpcScripts.Find(type->script_def))
    WriteLog("! ! Townsperson script not configured : " + type->script_def + " (" + name + ") !");
  const std::string rotation = Field(value, 5) + "," + Field(value, 6) + "," + Field(value, 7);
  const int64_t yaw = RoundHalfEven(FloatField(value, 6));
  const std::string s = Shortest(type->model_scale);
  const int64_t entity = NextEntityNumber();
  // Built as an object line, with a physics body; a model that can be addressed becomes an
  // active object under the townsperson's name.
  CreateSceneObject(type->model + "," + PositionText(value, *type) + "," + rotation + "," + s +
                    "," + s + "," + s + ",1," + name);

  Npc& npc = townspeople.Npcs.FindOrAdd(name);
  npc.path_index = 1;
  npc.step = 0;
  npc.entity = entity;
  npc.script = type->script_def;
  npc.heading = StartHeading(entity, *type, yaw);
  RotateEntity2(entity, 0, npc.heading, 0, kSpaceWorld);
  if (!type->display_name.empty()) npc.nameplate = MakeNamePlate(entity, type->display_name);
  if (type->type == "trader_resourse") StockTrader(name, *type);
}

void ClearTownspeople() { townspeople.Npcs.Clear(); }
