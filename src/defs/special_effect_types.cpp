#include "defs/special_effect_types.h"

#include "defs/definition_reader.h"

namespace {

// "add" gives 1 and "alpha" 3, exactly as written; any other word leaves the field.
template <class T>
void ReadBlendWord(const std::string& value, T& field) {
  if (value == "add")
    field = 1;
  else if (value == "alpha")
    field = 3;
}

void ApplyWaterPlaneKey(WaterPlaneType& water, const std::string& key, const std::string& value) {
  if (key == "subdivide") {
    water.subdivide = {IntegerField(value, 1), IntegerField(value, 2)};
  } else if (key == "wave_period") {
    water.wave_period = {IntegerField(value, 1), IntegerField(value, 2)};
  } else if (key == "wave_speed") {
    water.wave_speed = ValueFloat(value);
  } else if (key == "wave_high") {
    water.wave_high = ValueFloat(value);
  } else if (key == "alpha") {
    ReadBlendWord(value, water.alpha);
  } else if (key == "rotate") {
    FloatFields(value, water.rotate);
  } else if (key == "flag") {
    water.flag = ValueByte(value);
  }
}

void ApplyBillboardKey(BillboardType& billboard, const std::string& key, const std::string& value) {
  if (key == "size") {
    IntegerFloatFields(value, billboard.size);
  } else if (key == "alpha_mode") {
    ReadBlendWord(value, billboard.alpha_mode);
  } else if (key == "sfx") {
    billboard.sfx_kind = Field(value, 1);
    billboard.sfx_p1 = FloatField(value, 2);
    billboard.sfx_p2 = FloatField(value, 3);
    billboard.sfx_p3 = FloatField(value, 4);
    billboard.sfx_p4 = FloatField(value, 5);
  } else if (key == "move") {
    billboard.move = value;
  } else if (key == "material") {
    billboard.material = value;
  } else if (key == "mat_emissive") {
    billboard.mat_emissive = ValueColour(value);
  } else if (key == "din_light") {
    billboard.din_light = value;
  } else if (key == "work_time") {
    billboard.work_time = ValueInteger(value);
  }
}

void ApplyRibbonKey(RibbonType& ribbon, const std::string& key, const std::string& value) {
  if (key == "material")
    ribbon.material = value;
  else if (key == "chains")
    ribbon.chains = ValueInteger(value);
  else if (key == "elements")
    ribbon.elements = ValueInteger(value);
  else if (key == "length")
    ribbon.length = ValueInteger(value);
  else if (key == "color")
    ribbon.color = ValueColour(value, true);
  else if (key == "fade_color")
    ribbon.fade_color = ValueColour(value, true);
  else if (key == "width")
    ribbon.width = ValueFloat(value);
  else if (key == "fadewidth")
    ribbon.fadewidth = ValueFloat(value);
}

void ApplyLensFlareKey(LensFlareType& flare, const std::string& key, const std::string& value) {
  if (key == "mat_hallo")
    flare.mat_hallo = value;
  else if (key == "mat_circle")
    flare.mat_circle = value;
  else if (key == "mat_burst")
    flare.mat_burst = value;
  else if (key == "size_burst")
    flare.size_burst = ValueInteger(value);
  else if (key == "size_hallo")
    flare.size_hallo = ValueInteger(value);
}

void ApplySunKey(SunType& sun, const std::string& key, const std::string& value) {
  if (key == "object") {
    sun.object = value;
  } else if (key == "angle_add") {
    sun.angle_add = ValueFloat(value);
  } else if (key == "obj_rotate") {
    FloatFields(value, sun.obj_rotate);
  } else if (key == "orbit") {
    FloatFields(value, sun.orbit);
  } else if (key == "lens_flare") {
    sun.lens_flare = value;
  } else if (key == "light") {
    sun.light_kind = Field(value, 1);
    sun.light_color = {IntegerField(value, 2), IntegerField(value, 3), IntegerField(value, 4)};
    IntegerFloatFields(value, sun.look_at, 5);
    sun.shadows_off = ToByte(IntegerField(value, 8));
  }
}

// Reads one block of the record named by the current line's value; lines inside keep their blanks.
template <class Record, class Apply>
void ReadEffectBlock(Map<Record>& map, std::string_view end_line, Apply apply) {
  Record& record = map.FindOrAdd(data_file.line_value);
  const BlockRule block{LineRule{Whitespace::kTabs, true}, EndTest::kEndLine, end_line};
  ReadDefinitionBlock(block, [&] { apply(record, data_file.line_key, data_file.line_value); });
}

}  // namespace

void LoadSpecialEffectTypes() {
  if (!OpenDefinitionFile(kSpecialEffectTypesFile)) return;
  SpecialEffectTypesState& s = special_effect_types;
  const LineRule outer{Whitespace::kBlanksAndTabs};
  while (NextDefinitionLine(outer)) {
    const std::string key = data_file.line_key;
    if (key == "water_plane_type") {
      ReadEffectBlock(s.WaterPlaneTypes, "end_water_plane_type", ApplyWaterPlaneKey);
    } else if (key == "sfx_bilbord_type") {
      // A billboard without work_time has no time limit, also when its name comes again.
      s.BillboardTypes.FindOrAdd(data_file.line_value).work_time = -1;
      ReadEffectBlock(s.BillboardTypes, "end_bilbord_type", ApplyBillboardKey);
    } else if (key == "ribbon_type") {
      ReadEffectBlock(s.RibbonTypes, "end_ribbon_type", ApplyRibbonKey);
    } else if (key == "lens_flare_type") {
      ReadEffectBlock(s.LensFlareTypes, "end_lens_flare_type", ApplyLensFlareKey);
    } else if (key == "sun_type") {
      ReadEffectBlock(s.SunTypes, "end_sun_type", ApplySunKey);
    }
  }
  CloseDefinitionFile();
}
