#include "defs/special_effect_types.h"

#include "defs/definition_reader.h"

namespace {

using enum KeyKind;

// Each row pairs a key inside a water-plane block with the member it fills and the way its value
// is read.
constexpr KeyRow<WaterPlaneType> kWaterPlaneKeys[] = {
    {"subdivide", &WaterPlaneType::subdivide, kIntegers},
    {"wave_period", &WaterPlaneType::wave_period, kIntegers},
    {"wave_speed", &WaterPlaneType::wave_speed, kFloat},
    {"wave_high", &WaterPlaneType::wave_high, kFloat},
    {"alpha", &WaterPlaneType::alpha, kBlendWord},
    {"rotate", &WaterPlaneType::rotate, kFloats},
    {"flag", &WaterPlaneType::flag, kByte},
};

// "sfx" has no row here, so it reaches ApplyBillboardKey.
constexpr KeyRow<BillboardType> kBillboardKeys[] = {
    {"size", &BillboardType::size, kIntegerFloats},
    {"alpha_mode", &BillboardType::alpha_mode, kBlendWord},
    {"move", &BillboardType::move, kText},
    {"material", &BillboardType::material, kText},
    {"mat_emissive", &BillboardType::mat_emissive, kColour},
    {"din_light", &BillboardType::din_light, kText},
    {"work_time", &BillboardType::work_time, kInteger},
};

// The billboard keys no row holds.
void ApplyBillboardKey(BillboardType& billboard, const std::string& key, const std::string& value) {
  // Any other key that no row took is ignored.
  if (key != "sfx") return;
  // An "sfx" value holds a kind in field 1, then four floats in fields 2 to 5.
  billboard.sfx_kind = Field(value, 1);
  billboard.sfx_p1 = FloatField(value, 2);
  billboard.sfx_p2 = FloatField(value, 3);
  billboard.sfx_p3 = FloatField(value, 4);
  billboard.sfx_p4 = FloatField(value, 5);
}

constexpr KeyRow<RibbonType> kRibbonKeys[] = {
    {"material", &RibbonType::material, kText},
    {"chains", &RibbonType::chains, kInteger},
    {"elements", &RibbonType::elements, kInteger},
    {"length", &RibbonType::length, kInteger},
    {"color", &RibbonType::color, kColourAlpha},
    {"fade_color", &RibbonType::fade_color, kColourAlpha},
    {"width", &RibbonType::width, kFloat},
    {"fadewidth", &RibbonType::fadewidth, kFloat},
};

constexpr KeyRow<LensFlareType> kLensFlareKeys[] = {
    {"mat_hallo", &LensFlareType::mat_hallo, kText},
    {"mat_circle", &LensFlareType::mat_circle, kText},
    {"mat_burst", &LensFlareType::mat_burst, kText},
    {"size_burst", &LensFlareType::size_burst, kInteger},
    {"size_hallo", &LensFlareType::size_hallo, kInteger},
};

// "light" has no row here, so it reaches ApplySunKey.
constexpr KeyRow<SunType> kSunKeys[] = {
    {"object", &SunType::object, kText},           {"angle_add", &SunType::angle_add, kFloat},
    {"obj_rotate", &SunType::obj_rotate, kFloats}, {"orbit", &SunType::orbit, kFloats},
    {"lens_flare", &SunType::lens_flare, kText},
};

// The sun keys no row holds.
void ApplySunKey(SunType& sun, const std::string& key, const std::string& value) {
  if (key != "light") return;
  sun.light_kind = Field(value, 1);
  // The colour comes from integer fields 2 to 4. look_at starts at field 5, and the shadows-off
  // flag is field 8.
  sun.light_color = {IntegerField(value, 2), IntegerField(value, 3), IntegerField(value, 4)};
  IntegerFloatFields(value, sun.look_at, 5);
  sun.shadows_off = ToByte(IntegerField(value, 8));
}

// Reads one block of the record named by the current line's value; lines inside keep their blanks.
// other_key, when given, takes the keys no row holds.
template <class Record, size_t N, class... OtherKey>
void ReadEffectBlock(Map<Record>& map, std::string_view end_line, const KeyRow<Record> (&keys)[N],
                     OtherKey... other_key) {
  // Blocks end on a whole end line, and the inner lines strip only tabs, while the outer lines
  // strip blanks too.
  const BlockRule block{LineRule{Whitespace::kTabs, true}, EndTest::kEndLine, end_line};
  // The record is named by data_file.line_value, so this must run while the opening line is still
  // the current one, before the block reads further lines.
  ReadKeyedBlock(block, keys, map.FindOrAdd(data_file.line_value), other_key...);
}

}  // namespace

// Reads the special-effect file into the five maps of special_effect_types: water planes,
// billboards, ribbons, lens flares and suns. On each opening key, the named record goes to
// ReadEffectBlock with its row table and end line. Billboards and suns also pass a function for
// the keys no row covers. Lines outside a block whose key opens none of the five are skipped.
void LoadSpecialEffectTypes() {
  if (!OpenDefinitionFile(kSpecialEffectTypesFile)) return;
  SpecialEffectTypesState& s = special_effect_types;
  const LineRule outer{Whitespace::kBlanksAndTabs};
  while (NextDefinitionLine(outer)) {
    // The key is copied, so it stays fixed while a block reads further lines into data_file.
    const std::string key = data_file.line_key;
    if (key == "water_plane_type") {
      ReadEffectBlock(s.WaterPlaneTypes, "end_water_plane_type", kWaterPlaneKeys);
    } else if (key == "sfx_bilbord_type") {
      // A billboard without work_time has no time limit, also when its name comes again.
      s.BillboardTypes.FindOrAdd(data_file.line_value).work_time = -1;
      // FindOrAdd returns the record marked just above, so a work_time row in the block replaces
      // the -1.
      ReadEffectBlock(s.BillboardTypes, "end_bilbord_type", kBillboardKeys, ApplyBillboardKey);
    } else if (key == "ribbon_type") {
      ReadEffectBlock(s.RibbonTypes, "end_ribbon_type", kRibbonKeys);
    } else if (key == "lens_flare_type") {
      ReadEffectBlock(s.LensFlareTypes, "end_lens_flare_type", kLensFlareKeys);
    } else if (key == "sun_type") {
      ReadEffectBlock(s.SunTypes, "end_sun_type", kSunKeys, ApplySunKey);
    }
  }
  // The file is closed only after the last line, including a block left open at the end.
  CloseDefinitionFile();
}
