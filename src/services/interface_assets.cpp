/*
 * Loads the interface's sprites, images, textures, fonts and sounds at scene start and records
 * their numbers in the interface-assets state. File tables grouped by loading step are walked by
 * small loaders, and LoadInterfaceAssets runs the steps in a fixed order: the common steps first,
 * then the scene type's own. InterfaceAssetsAhead and SoundsAndSkillImagesAhead hand the same
 * names to the platform's decode-ahead calls in the order the steps load them, so those lists must
 * change with the tables. Sizes read from loaded sprites place the pause-menu logo, the crosshair
 * and the battle centre panel.
 */
#include "services/interface_assets.h"

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/colour.h"
#include "core/data_file.h"
#include "core/log.h"
#include "core/number_pools.h"
#include "model/data_model.h"
#include "model/defs/camera_clips.h"
#include "model/defs/commander_skills.h"
#include "model/defs/sound_light_defs.h"
#include "model/defs/trade_items.h"
#include "model/glyph_text.h"
#include "model/settings.h"
#include "model/text_labels.h"
#include "platform/decode_ahead.h"
#include "platform/draw2d.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/screen.h"
#include "services/resource_cache.h"

namespace {

using Handle = int64_t InterfaceAssetsState::*;
using S = InterfaceAssetsState;

// Table rows keep alpha unless they say kPlain, as the JPEG noise pictures do.
constexpr int64_t kKeepAlpha = kSpriteKeepAlpha;
// The other mode FetchSprite gets, used only by the noise pictures.
constexpr int64_t kPlain = -1;

// Screen sizes as int for the platform's sprite calls.
int ScreenWidth() { return static_cast<int>(settings.screen_width); }
int ScreenHeight() { return static_cast<int>(settings.screen_height); }

// One table row: the file name FetchSprite takes, the state field that receives the sprite number,
// and the load mode.
struct Picture {
  const char* file;
  // A pointer to member, so one loader can write any sprite field of interface_assets.
  Handle handle;
  int64_t mode = kKeepAlpha;
};

// --- The files, by the steps that load them ---

struct MenuPicture {
  // A fixed sprite number rather than one from the pool; the file carries its whole relative path.
  int64_t sprite;
  const char* file;
};

// Pause-menu pictures, loaded by sprite_load_ex at their fixed numbers and then shown at the UI
// scale.
const MenuPicture kMenu[] = {
    {kMenuLogoSprite, "resources\\sprites\\Intro_logo_3.png"},
    {kMenuContinueSprite, "resources\\sprites\\Intro_logo_button_continue.png"},
    {kMenuLoadGameSprite, "resources\\sprites\\Intro_logo_button_load_game.png"},
    {kMenuOptionsSprite, "resources\\sprites\\Intro_logo_button_options.png"},
    {kMenuExitSprite, "resources\\sprites\\Intro_logo_button_exit.png"},
    {kMenuPointerSprite, "resources\\sprites\\ms_cursor_1.png"},
    {kMenuSoundSprite, "resources\\sprites\\Intro_logo_butt_opt_snd.png"},
    {kMenuMusicSprite, "resources\\sprites\\Intro_logo_butt_opt_mus.png"},
    {kMenuBrightnessSprite, "resources\\sprites\\Intro_logo_butt_opt_bright.png"},
    {kMenuSettingBarSprite, "resources\\sprites\\Intro_logo_opt_prog_bar.png"},
    {kMenuBackSprite, "resources\\sprites\\Intro_logo_butt_back.png"},
};

// Common pictures loaded before the message-base image, each into the field its row names.
const Picture kBeforeMessage[] = {
    {"cross_hair_gun_1.png", &S::sprite_cross_hair_gun_1},
    {"cross_hair_gun_2.png", &S::sprite_cross_hair_gun_2},
    {"cross_hair_gun_3.png", &S::sprite_cross_hair_gun_3},
    {"cross_hair_gun_4.png", &S::sprite_cross_hair_gun_4},
    {"int_ico_act_base_1.png", &S::sprite_int_ico_act_base_1},
    {"int_ico_act_1.png", &S::sprite_int_ico_act_1},
    {"mouse_1.png", &S::sprite_mouse_1},
    {"int_ico_act_2_1.png", &S::sprite_int_ico_act_2_1},
    {"int_ico_act_2_2.png", &S::sprite_int_ico_act_2_2},
    {"int_ico_act_3.png", &S::sprite_int_ico_act_3},
    {"int_ico_txt_carry_1.png", &S::sprite_int_ico_txt_carry_1},
    {"int_ico_txt_activate_1.png", &S::sprite_int_ico_txt_activate_1},
    {"stat_noise_1.jpg", &S::sprite_stat_noise_1, kPlain},
    {"stat_noise_2.jpg", &S::sprite_stat_noise_2, kPlain},
    {"stat_noise_3.jpg", &S::sprite_stat_noise_3, kPlain},
    {"poison_noise_1.jpg", &S::sprite_poison_noise_1, kPlain},
    {"int_life_base.png", &S::sprite_int_life_base},
    {"int_life_bar.png", &S::sprite_int_life_bar},
    {"int_life_heart.png", &S::sprite_int_life_heart},
    {"int_gun_temp_base.png", &S::sprite_int_gun_temp_base},
    {"int_gun_temp_bar.png", &S::sprite_int_gun_temp_bar},
    {"int_gun_temp_sym.png", &S::sprite_int_gun_temp_sym},
    {"int_frame.png", &S::sprite_int_frame},
    {"int_compas_base.png", &S::sprite_int_compas_base},
    {"int_compas_arrow.png", &S::sprite_int_compas_arrow},
    {"int_light_base.png", &S::sprite_int_light_base},
    {"int_light_rays.png", &S::sprite_int_light_rays},
    {"int_light_base_2.png", &S::sprite_int_light_base_2},
    {"int_artefact_base.png", &S::sprite_int_artefact_base},
    {"int_targ_arrow.png", &S::sprite_int_targ_arrow},
    {"int_energy_base.png", &S::sprite_int_energy_base},
    {"int_energy_middle.png", &S::sprite_int_energy_middle},
};

// Common pictures loaded after the message-base image; ReadPicturesAhead lists both tables in this
// same order.
const Picture kAfterMessage[] = {
    {"weapon_panel.png", &S::sprite_weapon_panel},
    {"wep_pan_ico_1.png", &S::sprite_wep_pan_ico_1},
    {"wep_pan_ico_2.png", &S::sprite_wep_pan_ico_2},
    {"wep_pan_ico_3.png", &S::sprite_wep_pan_ico_3},
    {"wep_pan_ico_4.png", &S::sprite_wep_pan_ico_4},
    {"ico_grenade_1.png", &S::sprite_ico_grenade_1},
    {"danger_ico_fire.png", &S::sprite_danger_ico_fire},
    {"danger_ico_water.png", &S::sprite_danger_ico_water},
    {"danger_ico_electro.png", &S::sprite_danger_ico_electro},
    {"danger_ico_nuclear.png", &S::sprite_danger_ico_nuclear},
    {"danger_ico_frost.png", &S::sprite_danger_ico_frost},
    {"danger_ico_explosive.png", &S::sprite_danger_ico_explosive},
    {"int_item_repair_1.png", &S::sprite_int_item_repair_1},
    {"int_item_shield_1.png", &S::sprite_int_item_shield_1},
    {"int_item_battery_1.png", &S::sprite_int_item_battery_1},
    {"int_item_heal_1.png", &S::sprite_int_item_heal_1},
    {"gui_droid_stats.png", &S::sprite_gui_droid_stats},
    {"gui_droid_enchance_frame.png", &S::sprite_gui_droid_enchance_frame},
    {"gui_droid_enchance_sel_frame.png", &S::sprite_gui_droid_enchance_sel_frame},
    {"gui_droid_inventory.png", &S::sprite_gui_droid_inventory},
    {"ms_cursor_1.png", &S::sprite_ms_cursor_1},
};

// Town pictures, loaded only in town scenes, after the two dialog windows.
const Picture kTown[] = {
    {"town\\dialog_win_inventory.png", &S::sprite_dialog_win_inventory},
    {"town\\dialog_win_inventory_light.png", &S::sprite_dialog_win_inventory_light},
    {"town\\dialog_win_trade.png", &S::sprite_dialog_win_trade},
    {"town\\dialog_win_trade_trader.png", &S::sprite_dialog_win_trade_trader},
    {"town\\dialog_win_trade_yesno.png", &S::sprite_dialog_win_trade_yesno},
    {"town\\dialog_win_trade_txt_buy.png", &S::sprite_dialog_win_trade_txt_buy},
    {"town\\dialog_win_trade_txt_sale.png", &S::sprite_dialog_win_trade_txt_sale},
    {"town\\dialog_win_trade_close.png", &S::sprite_dialog_win_trade_close},
    {"town\\dialog_win_ico_creds.png", &S::sprite_dialog_win_ico_creds},
    {"town\\dialog_win_ico_capacity.png", &S::sprite_dialog_win_ico_capacity},
    {"town\\jeep_info_win.png", &S::sprite_jeep_info_win},
    {"town\\jeep_condition.png", &S::sprite_jeep_condition},
    {"town\\jeep_energy.png", &S::sprite_jeep_energy},
    {"town\\jeep_capacity.png", &S::sprite_jeep_capacity},
    {"town\\jeep_capacity_over.png", &S::sprite_jeep_capacity_over},
    {"town\\jeep_txt_warning.png", &S::sprite_jeep_txt_warning},
    {"town\\town_inter_jeep_menu.png", &S::sprite_town_inter_jeep_menu},
    {"town\\cross_hair_town_1.png", &S::sprite_cross_hair_town_1},
};

// Pairs of trade-item key and icon file in the town folder; the key is the name under which
// TradeItemIcons holds the loaded image.
const char* const kTradeIcons[][2] = {
    {"wood", "ico_res_wood.png"},
    {"stone", "ico_res_stone.png"},
    {"metall", "ico_res_metall.png"},
    {"oil", "ico_res_oil.png"},
    {"mineral", "ico_res_mineral.png"},
    {"energy", "ico_res_energy.png"},
    {"drut", "ico_res_drut.png"},
    {"people", "ico_res_people.png"},
    {"credits", "ico_res_credits.png"},
    {"grenader", "ico_item_gun_1.png"},
    {"antibiotic", "ico_item_pills_1.png"},
    {"el_repair", "ico_item_electr_1.png"},
    {"ananas", "ico_item_fruit_1.png"},
    {"brendi", "ico_item_alcohol_1.png"},
    {"red_vine_1", "ico_item_alcohol_2.png"},
    {"pshen", "ico_item_grain_1.png"},
    {"tvset", "ico_item_vtechn_1.png"},
    {"lock_picks", "ico_item_lockpicks_1.png"},
    {"medkit", "ico_item_medkit_1.png"},
    {"glue_1", "ico_q_item_glue_1.png"},
};

// Race countdown digits; the width and height of digit 0 are kept for all four.
const Picture kRace[] = {
    {"race_count_digit_3.png", &S::sprite_race_count_digit_3},
    {"race_count_digit_2.png", &S::sprite_race_count_digit_2},
    {"race_count_digit_1.png", &S::sprite_race_count_digit_1},
    {"race_count_digit_0.png", &S::sprite_race_count_digit_0},
};

// Fetched only to fill the sprite cache; no field keeps their numbers.
const char* const kBattleIcons[] = {
    "cdrd_spr\\btl_ico_light_rider.png", "cdrd_spr\\btl_ico_heavy_rider.png",
    "cdrd_spr\\btl_ico_grenader.png",    "cdrd_spr\\btl_ico_sniper.png",
    "cdrd_spr\\btl_ico_emi.png",
};

// Battle panel, cursor, tip and statistic pictures, loaded after the centre panel is placed.
const Picture kPanel[] = {
    {"cdrd_spr\\btl_center_info_arrow.png", &S::sprite_btl_center_info_arrow},
    {"cdrd_spr\\btl_center_info_mode1.png", &S::sprite_btl_center_info_mode1},
    {"cdrd_spr\\btl_center_info_mode2.png", &S::sprite_btl_center_info_mode2},
    {"cdrd_spr\\btl_ui_hide_cntr_pan_def.png", &S::sprite_btl_ui_hide_cntr_pan_def},
    {"cdrd_spr\\btl_ui_hide_cntr_pan_sel.png", &S::sprite_btl_ui_hide_cntr_pan_sel},
    {"cdrd_spr\\btl_ui_hide_side_pan_def.png", &S::sprite_btl_ui_hide_side_pan_def},
    {"cdrd_spr\\btl_ui_hide_side_pan_sel.png", &S::sprite_btl_ui_hide_side_pan_sel},
    {"cdrd_spr\\btl_ui_butt_auto_mv_def.png", &S::sprite_btl_ui_butt_auto_mv_def},
    {"cdrd_spr\\btl_ui_butt_auto_mv_sel.png", &S::sprite_btl_ui_butt_auto_mv_sel},
    {"cdrd_spr\\btl_ui_butt_skip_def.png", &S::sprite_btl_ui_butt_skip_def},
    {"cdrd_spr\\btl_ui_butt_skip_sel.png", &S::sprite_btl_ui_butt_skip_sel},
    {"cdrd_spr\\btl_ui_butt_auto_btl_def.png", &S::sprite_btl_ui_butt_auto_btl_def},
    {"cdrd_spr\\btl_ui_butt_auto_btl_sel.png", &S::sprite_btl_ui_butt_auto_btl_sel},
    {"cdrd_spr\\btl_ui_butt_option_def.png", &S::sprite_btl_ui_butt_option_def},
    {"cdrd_spr\\btl_ui_butt_option_sel.png", &S::sprite_btl_ui_butt_option_sel},
    {"cdrd_spr\\btl_ui_butt_esc_def.png", &S::sprite_btl_ui_butt_esc_def},
    {"cdrd_spr\\btl_ui_butt_esc_sel.png", &S::sprite_btl_ui_butt_esc_sel},
    {"cdrd_spr\\btl_ui_opt_menu.png", &S::sprite_btl_ui_opt_menu},
    {"cdrd_spr\\btl_ui_opt_menu_check.png", &S::sprite_btl_ui_opt_menu_check},
    {"cdrd_spr\\btl_ui_drd_info_pan_l.png", &S::sprite_btl_ui_drd_info_pan_l},
    {"cdrd_spr\\btl_ui_drd_info_pan_r.png", &S::sprite_btl_ui_drd_info_pan_r},
    {"cdrd_spr\\btl_ui_info_pan_pan0.png", &S::sprite_btl_ui_info_pan_pan0},
    {"cdrd_spr\\btl_ui_info_pan_pan1.png", &S::sprite_btl_ui_info_pan_pan1},
    {"cdrd_spr\\btl_ui_info_pan_electro.png", &S::sprite_btl_ui_info_pan_electro},
    {"cdrd_spr\\btl_ui_info_pan_gear.png", &S::sprite_btl_ui_info_pan_gear},
    {"cdrd_spr\\btl_ui_info_pan_life1.png", &S::sprite_btl_ui_info_pan_life1},
    {"cdrd_spr\\btl_ui_info_pan_life2.png", &S::sprite_btl_ui_info_pan_life2},
    {"cdrd_spr\\btl_ui_info_pan_shield.png", &S::sprite_btl_ui_info_pan_shield},
    {"cdrd_spr\\btl_ui_info_pan_splash.png", &S::sprite_btl_ui_info_pan_splash},
    {"cdrd_spr\\btl_ms_curs_targ.png", &S::sprite_btl_ms_curs_targ},
    {"cdrd_spr\\btl_ms_curs_buf.png", &S::sprite_btl_ms_curs_buf},
    {"cdrd_spr\\btl_ms_curs_turn.png", &S::sprite_btl_ms_curs_turn},
    {"cdrd_spr\\btl_cdrd_tip_1.png", &S::sprite_btl_cdrd_tip_1},
    {"cdrd_spr\\btl_cdrd_tip_2.png", &S::sprite_btl_cdrd_tip_2},
    {"cdrd_spr\\btl_cdrd_tip_bot_mid.png", &S::sprite_btl_cdrd_tip_bot_mid},
    {"cdrd_spr\\btl_cdrd_tip_bot_fin.png", &S::sprite_btl_cdrd_tip_bot_fin},
    {"cdrd_spr\\btl_statistic_win.png", &S::sprite_btl_statistic_win},
    {"cdrd_spr\\btl_statistic_escape.png", &S::sprite_btl_statistic_escape},
    {"cdrd_spr\\btl_statistic_defeat.png", &S::sprite_btl_statistic_defeat},
    {"cdrd_spr\\btl_statistic_victory.png", &S::sprite_btl_statistic_victory},
    {"cdrd_spr\\btl_ico_komander_pan_1.png", &S::sprite_btl_ico_komander_pan_1},
};

const char kMessageBase[] = "\\int_msg_base.png";  // an image, below the sprite folder
const char kDialogWin[] = "town\\dialog_win.png";
const char kDialogWinDiary[] = "town\\dialog_win_diary.png";
// The trade panel and icons load as images from this folder, not through the sprite cache.
const char kTownFolder[] = "resources\\sprites\\town\\";
const char kTradePanel[] = "dialog_win_trade_panel.png";
const char kDroidTitle[] = "\\cdrd_spr\\btl_cdrd_title_1.png";  // an image, below the sprite folder
const char kIntroPanel[] = "cdrd_spr\\btl_intro_panel.png";
const char kCentreInfoPanel[] = "cdrd_spr\\btl_center_info_pan.png";
// Fetched in race scenes and added to the decode-ahead sounds there.
const char* const kRaceSounds[] = {"race_start_beep_1", "race_start_beep_2", "race_point_1"};
const char kShieldSound[] = "cdrd_add_shield_effect";

// Example: '7' gives digit_7.png.
std::string DigitFile(char digit) { return std::string("digit_") + digit + ".png"; }
// The skill's file in the sprite folder's cdrd_spr directory; the battle load and the decode-ahead
// list both build the path here, so they match.
std::string SkillImagePath(const CommanderSkill& skill) {
  return resource_cache.sprites + "\\cdrd_spr\\" + skill.image_file;
}

// Fixed sounds fetched in every scene, ahead of the sound lists that the definitions configure.
const char* const kSounds[] = {
    "laser_exp_1",     "laser_shot_1",    "turret_exp_1",        "sdroid_death",
    "activation_fail", "crit_hit_1",      "machine_shot",        "machine_exp1",
    "button_click",    "rocket_shot",     "rocket_exp",          "change_gun",
    "repair_droid",    "droid_shield_on", "droid_shield_off",    "battery_recharge",
    "teleport_arive",  "ench_work_1",     "gravi_catcher_throw", "gravi_catcher_catch",
};

// --- 1 to 3: scale and pause menu ---

void WorkOutScale() {
  // Example: at 800 x 600 the scale is 600 / 768 = 0.78125; at 1024 x 768 or larger it stays 1. A
  // wide screen under 768 high is scaled by its height alone, and a screen under 1024 wide but 768
  // or more high gets a scale of 1 or more.
  const bool large = settings.screen_width >= 1024 && settings.screen_height >= 768;
  interface_assets.ui_scale = large ? 1.0f : static_cast<float>(settings.screen_height) / 768.0f;
}

// Sets the shown size to the picture's size times the UI scale, rounded. Example: 300 x 40 at
// 0.78125 shows as 234 x 31.
void ShowScaled(int64_t sprite) {
  float scale = interface_assets.ui_scale;
  sprite_set_display_size(sprite, RoundToInt(static_cast<float>(sprite_width(sprite)) * scale),
                          RoundToInt(static_cast<float>(sprite_height(sprite)) * scale));
}

void LoadPauseMenuPictures() {
  // A missing menu picture is not reported: drawing it later does nothing.
  for (const MenuPicture& p : kMenu) {
    sprite_load_ex(p.sprite, p.file, kSpriteKeepAlpha);
    ShowScaled(p.sprite);
  }
  float w = static_cast<float>(settings.screen_width),
        h = static_cast<float>(settings.screen_height);
  // Centres the logo across and puts its top at half the screen height less the logo height /
  // 1.65. Example: 768 high and a 330-pixel logo give y = 384 - 200 = 184.
  interface_assets.menu_logo_x =
      w / 2.0f - static_cast<float>(sprite_width(kMenuLogoSprite)) / 2.0f;
  interface_assets.menu_logo_y =
      h / 2.0f - static_cast<float>(sprite_height(kMenuLogoSprite)) / 1.65f;
}

// --- 5: interface textures and materials ---

void LoadInterfaceTexture(int64_t texture, const std::string& file) {
  // A missing texture is only logged; its number stays taken and the steps go on.
  if (!LoadTexture(texture, file)) WriteLog("! ! Can't load texture : " + file + " !");
}

// Each texture and material takes the next number from the interface pools; the state keeps the
// frame texture and the two materials as templates.
void CreateInterfaceTextures() {
  InterfaceAssetsState& a = interface_assets;
  int64_t frame = TakeInterfaceTextureNumber();
  LoadInterfaceTexture(frame, "title_capt_frame_1.png");
  a.actor_texture_template = frame;

  int64_t bullet = TakeInterfaceTextureNumber();
  LoadInterfaceTexture(bullet, "bullet_1.jpg");
  int64_t shot = TakeInterfaceMaterialNumber();
  CreateMaterial(shot, TextureID(bullet));
  a.shot_material_template = shot;

  int64_t flash_texture = TakeInterfaceTextureNumber();
  // A 48 x 48 texture filled with one colour, drawn into between LockTexture and draw_end.
  CreateTexture(flash_texture, 48, 48);
  LockTexture(flash_texture);
  draw_box(0, 0, 48, 48, PackColour(180, 0, 180));
  draw_end();
  int64_t flash = TakeInterfaceMaterialNumber();
  CreateMaterial(flash, TextureID(flash_texture));
  DisableMaterialLighting(flash, 1);
  MaterialBlendingMode(flash, 4);  // colour blending
  a.flash_material_template = flash;
}

// --- 6: work sprites ---

int64_t CreateWorkSprite(int width, int height) {
  // Sprite numbers come from the shared pool; the sprite is left for the caller to draw into.
  int64_t n = TakeSpriteNumber();
  sprite_create(n, width, height);
  return n;
}

void FillSprite(int64_t sprite, int width, int height, int64_t colour) {
  // If drawing cannot begin, the sprite stays as created, unfilled.
  if (!draw_begin_sprite(sprite)) return;
  draw_box(0, 0, width, height, colour);
  draw_end();
}

void CreateWorkSprites() {
  InterfaceAssetsState& a = interface_assets;
  constexpr int64_t kWhite = PackColour(255, 255, 255);
  // Only the select bar and the teleport flash are drawn into here; the other work sprites are
  // created blank.
  a.editor_menu_sprite = CreateWorkSprite(256, 640);
  a.editor_select_bar_sprite = CreateWorkSprite(256, 18);
  if (draw_begin_sprite(a.editor_select_bar_sprite)) {
    // A red outline starting 2 pixels in from the left and 1 from the top.
    draw_box_outline(2, 1, 252, 17, PackColour(255, 0, 0));
    draw_end();
  }
  a.screen_fade_sprite = CreateWorkSprite(320, 240);
  // White is the colour key of both fade sprites.
  sprite_set_color_key(a.screen_fade_sprite, kWhite);
  a.clip_fade_sprite = CreateWorkSprite(320, 240);
  sprite_set_color_key(a.clip_fade_sprite, kWhite);
  a.teleport_flash_sprite = CreateWorkSprite(320, 240);
  FillSprite(a.teleport_flash_sprite, 320, 240, kWhite);
  // A full-screen sprite for the text-label overlay.
  text_labels.text_label_sprite = CreateWorkSprite(ScreenWidth(), ScreenHeight());
  text_labels.text_label_drawn = {0, 0, 0, 0};  // a new overlay is black all over, as a cleared one
  // The camera-clip loader keeps the rate above 0; a bar without a rate has no height.
  float rate = camera_clips.frame_spr_height_rate;
  // Example: a 768-pixel screen and a rate of 8 give a 96-pixel bar.
  int bar = rate > 0.0f ? RoundToInt(static_cast<float>(settings.screen_height) / rate) : 0;
  a.clip_letterbox_sprite = CreateWorkSprite(ScreenWidth(), bar);
}

// --- 7 and 8: pictures of every scene type, digits ---

void LoadPictures(const Picture* pictures, size_t count) {
  // Each row's sprite number goes into the field that its member pointer names.
  for (size_t i = 0; i < count; ++i)
    interface_assets.*(pictures[i].handle) = FetchSprite(pictures[i].file, pictures[i].mode);
}

// The count comes from the array type, so adding a row needs no other change here.
template <size_t N>
void LoadPictures(const Picture (&pictures)[N]) {
  LoadPictures(pictures, N);
}

void LoadCommonPictures() {
  // kBeforeMessage then kAfterMessage, the order in which ReadPicturesAhead lists their names.
  LoadPictures(kBeforeMessage);
  // The background of the screen-message lines is an image that the label overlay draws.
  image_load(number_pools.message_base_image, resource_cache.sprites + kMessageBase);
  LoadPictures(kAfterMessage);

  InterfaceAssetsState& a = interface_assets;
  // Gun 1's crosshair is shown until ShowWeaponCrosshair picks another; the half widths use
  // integer division, so a width of 33 gives 16.
  a.crosshair_sprite = a.sprite_cross_hair_gun_1;
  a.crosshair_half_width = sprite_width(a.sprite_cross_hair_gun_1) / 2;
  a.act_icon_half_width = sprite_width(a.sprite_int_ico_act_base_1) / 2;
  a.targ_arrow_width = sprite_width(a.sprite_int_targ_arrow);
}

void LoadDigitSprites() {
  // Keys '0' to '9' of the digit map in which DrawDigitSprites looks up each character.
  for (char d = '0'; d <= '9'; ++d)
    glyph_text.DigitSprites.FindOrAdd(std::string(1, d)) = FetchSprite(DigitFile(d), kKeepAlpha);
}

// --- 9: preloaded sounds ---

std::vector<std::string> PreloadedSoundNames() {
  // The fixed sounds first, then every name in each substance-hit and collide list, in map order;
  // a name listed twice appears twice.
  std::vector<std::string> names(std::begin(kSounds), std::end(kSounds));
  for (Map<SoundList>* lists :
       {&sound_light_defs.SubstanceHitSounds, &sound_light_defs.CollideSoundTypes}) {
    // Reset before Next walks each map and each list from its first element.
    for (lists->Reset(); SoundList* list = lists->Next();)
      for (list->sounds.Reset(); const std::string* name = list->sounds.Next();)
        names.push_back(*name);
  }
  return names;
}

void PreloadSounds() {
  // Fetches the same names that SoundsAndSkillImagesAhead decoded ahead at the start of
  // LoadInterfaceAssets.
  for (const std::string& name : PreloadedSoundNames()) FetchSound(name, 0);
}

// --- 10: glyph fonts ---

void RenderGlyphFont(Map<GlyphSprite>& glyphs, int size, int width, int height) {
  // One font number serves all four renders: each loads it and frees it at the end.
  const int64_t font = interface_assets.glyph_build_font;
  font_load(font, "Arial", size, kFontBold);
  // Each charset character gets its own sprite, keyed by that one character.
  for (char c : std::string_view(kGlyphCharset)) {
    std::string text(1, c);
    GlyphSprite& glyph = glyphs.FindOrAdd(text);
    glyph.sprite = TakeSpriteNumber();
    sprite_create(glyph.sprite, width, height);
    if (draw_begin_sprite(glyph.sprite)) {
      draw_font(font);
      // Drawn 3 pixels above the sprite's top edge, in the same colour as the glyph text's default
      // tint.
      draw_text(0, -3, text, PackColour(0, 150, 200));
      // The advance kept for the glyph is the measured text width, not the sprite width, and it is
      // set only when drawing could begin.
      glyph.width = text_width(text);
      draw_end();
    }
  }
  font_free(font);
}

void RenderGlyphFonts() {
  // Point size, then sprite width and height: fonts 1 to 3 share 10 x 14 sprites, font 4 uses 20 x
  // 22.
  RenderGlyphFont(glyph_text.GlyphFont1Sprites, 10, 10, 14);
  RenderGlyphFont(glyph_text.GlyphFont2Sprites, 9, 10, 14);
  RenderGlyphFont(glyph_text.GlyphFont3Sprites, 8, 10, 14);
  RenderGlyphFont(glyph_text.GlyphFont4Sprites, 16, 20, 22);
}

// --- 11: town ---

void LoadTownAssets() {
  InterfaceAssetsState& a = interface_assets;
  NumberPools& p = number_pools;
  // The dialog windows come before the town table; the sprites at fixed pool numbers are created
  // blank at their sizes.
  a.sprite_dialog_win = FetchSprite(kDialogWin, kKeepAlpha);
  sprite_create(p.dialog_text_sprite, 300, 260);
  // The town's two fonts, the same two that PrepareFontsAhead adds for town scenes.
  font_load(town_values.text_font, "Arial", 11, kFontBold | kFontItalic);
  font_load(town_values.trade_font, "Arial", 11, kFontBold);
  a.sprite_dialog_win_diary = FetchSprite(kDialogWinDiary, kKeepAlpha);
  sprite_create(p.npc_info_sprite, 120, 130);
  sprite_create(p.diary_list_sprite, 124, 230);
  sprite_create(p.diary_text_sprite, 300, 250);
  sprite_create(p.trade_total_sprite, 258, 42);
  LoadPictures(kTown);
  a.town_crosshair_half_width = sprite_width(a.sprite_cross_hair_town_1) / 2;

  const std::string folder = kTownFolder;
  // The trade panel and each fixed icon take a fresh image number whether or not image_load
  // succeeds; their loads are neither checked nor logged.
  a.trade_slot_image = TakeImageNumber();
  image_load(a.trade_slot_image, folder + kTradePanel);
  for (const auto& icon : kTradeIcons) {
    int64_t image = TakeImageNumber();
    a.TradeItemIcons.FindOrAdd(icon[0]) = image;
    image_load(image, folder + icon[1]);
  }
  // Then the icons the catalogue names for its other items, from the same folder.
  Map<TradeItem>& items = trade_items.TradeItems;
  // A catalogue item gets an icon only when it names a file and its key has none yet, so a key
  // from the fixed table keeps its fixed icon. A failed load is logged, and the key still maps to
  // its image number.
  for (items.Reset(); const TradeItem* item = items.Next();) {
    if (item->icon_file.empty() || a.TradeItemIcons.Find(items.CurrentKey())) continue;
    const int64_t image = TakeImageNumber();
    a.TradeItemIcons.FindOrAdd(items.CurrentKey()) = image;
    if (image_load(image, folder + item->icon_file) != 1)
      WriteLog("! ! Can't load trade icon : " + folder + item->icon_file + " (item " +
               items.CurrentKey() + ") !");
  }
}

// --- 12: race ---

void LoadRaceAssets() {
  LoadPictures(kRace);
  InterfaceAssetsState& a = interface_assets;
  a.race_digit_width = sprite_width(a.sprite_race_count_digit_0);
  a.race_digit_height = sprite_height(a.sprite_race_count_digit_0);
  // The three race sounds that SoundsAndSkillImagesAhead decoded ahead in race scenes.
  for (const char* name : kRaceSounds) FetchSound(name, 0);
}

// --- 13: droid battles ---

int64_t CreateFilledImage(int width, int height, int64_t colour) {
  // A 24-bit image filled with one colour; if drawing cannot begin it stays as created.
  int64_t image = TakeImageNumber();
  image_create(image, width, height, 24);
  if (draw_begin_image(image)) {
    draw_box(0, 0, width, height, colour);
    draw_end();
  }
  return image;
}

void PlaceCentrePanel() {
  InterfaceAssetsState& a = interface_assets;
  // LoadBattleAssets scales the panel before calling this.
  int64_t width = sprite_width(a.sprite_btl_center_info_pan);
  int64_t height = sprite_height(a.sprite_btl_center_info_pan);
  // Example: 1024 x 768 and a 400 x 120 panel give x = 512 - 200 = 312, margin 17.664, shown y =
  // round(648 - 17.664) = 630, and hidden y = 750, one panel height lower.
  a.btl_center_panel_x = settings.screen_width / 2 - width / 2;
  a.btl_center_panel_margin = static_cast<float>(settings.screen_height) / 100.0f * 2.3f;
  a.btl_center_panel_shown_y = RoundHalfEven(static_cast<float>(settings.screen_height - height) -
                                             a.btl_center_panel_margin);
  a.btl_center_panel_hidden_y = a.btl_center_panel_shown_y + height;
}

void LoadBattleAssets() {
  InterfaceAssetsState& a = interface_assets;
  // The title image and the energy and health bars take image numbers from the pool; the bars are
  // 196 x 8 solid fills.
  a.droid_title_image = TakeImageNumber();
  image_load(a.droid_title_image, resource_cache.sprites + kDroidTitle);
  a.droid_title_energy_image = CreateFilledImage(196, 8, PackColour(0, 170, 230));
  a.droid_title_health_image = CreateFilledImage(196, 8, PackColour(200, 40, 0));

  a.sprite_btl_intro_panel = FetchSprite(kIntroPanel, kKeepAlpha);
  // The intro panel is shown stretched over the whole screen whatever its file size.
  sprite_set_display_size(a.sprite_btl_intro_panel, ScreenWidth(), ScreenHeight());
  // The command panel finds these in the sprite cache by the combat-droid types' file names.
  for (const char* icon : kBattleIcons) FetchSprite(icon, kKeepAlpha);

  a.sprite_btl_center_info_pan = FetchSprite(kCentreInfoPanel, kKeepAlpha);
  // Scaled first and then placed, since PlaceCentrePanel reads its size.
  ShowScaled(a.sprite_btl_center_info_pan);
  PlaceCentrePanel();

  LoadPictures(kPanel);
  a.komander_pan_width = sprite_width(a.sprite_btl_ico_komander_pan_1);
  a.komander_pan_height = sprite_height(a.sprite_btl_ico_komander_pan_1);

  Map<CommanderSkill>& skills = commander_skills.CommanderSkills;
  // A skill without an image file gets no entry in CommanderSkillImages; the others take a fresh
  // image number whether or not the load succeeds, which is not checked.
  for (skills.Reset(); const CommanderSkill* skill = skills.Next();) {
    if (skill->image_file.empty()) continue;
    const int64_t image = TakeImageNumber();
    a.CommanderSkillImages.FindOrAdd(skills.CurrentKey()) = image;
    image_load(image, SkillImagePath(*skill));
  }
  // The shield sound decoded ahead for battle scenes.
  FetchSound(kShieldSound, 0);
}

// --- Decoding ahead: the same files, in the order the steps load them ---

template <size_t N>
void AddNames(const Picture (&pictures)[N], std::vector<std::string>& names) {
  // File names only, in table order, as FetchSprite gets them.
  for (const Picture& p : pictures) names.push_back(p.file);
}

void ReadPicturesAhead() {
  // Two lists: paths are file paths read as pictures, sprites are names for the sprite cache; each
  // follows the load order of its kind.
  std::vector<std::string> paths;
  for (const MenuPicture& p : kMenu) paths.push_back(p.file);
  // The menu files and the message base are whole paths, so they go to paths, not sprites.
  paths.push_back(resource_cache.sprites + kMessageBase);
  std::vector<std::string> sprites;
  AddNames(kBeforeMessage, sprites);
  AddNames(kAfterMessage, sprites);
  // Digits after the common tables, as LoadDigitSprites runs after LoadCommonPictures.
  for (char d = '0'; d <= '9'; ++d) sprites.push_back(DigitFile(d));
  switch (world_values.scene_type) {
    case kSceneTown: {
      sprites.push_back(kDialogWin);
      sprites.push_back(kDialogWinDiary);
      AddNames(kTown, sprites);
      const std::string folder = kTownFolder;
      paths.push_back(folder + kTradePanel);
      // Only the fixed trade icons are listed; the catalogue's further icons are not read ahead.
      for (const auto& icon : kTradeIcons) paths.push_back(folder + icon[1]);
      break;
    }
    case kSceneRace:
      AddNames(kRace, sprites);
      break;
    case kSceneSmallBattle:
    case kSceneBigBattle:
      // The droid title is a whole path; the other names follow LoadBattleAssets' order.
      paths.push_back(resource_cache.sprites + kDroidTitle);
      sprites.push_back(kIntroPanel);
      for (const char* icon : kBattleIcons) sprites.push_back(icon);
      sprites.push_back(kCentreInfoPanel);
      AddNames(kPanel, sprites);
      break;
    default:
      break;
  }
  pictures_read_ahead(paths);
  ReadSpritesAhead(sprites);
}

// Once the definitions are read: the sounds they configure, decoded, and the commander skills'
// images, read.
void SoundsAndSkillImagesAhead() {
  std::vector<std::string> sounds = PreloadedSoundNames();
  std::vector<std::string> images;
  // Race sounds come after the preloaded ones, as LoadRaceAssets runs after PreloadSounds.
  if (world_values.scene_type == kSceneRace)
    sounds.insert(sounds.end(), std::begin(kRaceSounds), std::end(kRaceSounds));
  // Battle scenes add the shield sound and the image path of each skill that names a file, the
  // same paths LoadBattleAssets loads.
  if (world_values.scene_type == kSceneSmallBattle || world_values.scene_type == kSceneBigBattle) {
    sounds.push_back(kShieldSound);
    Map<CommanderSkill>& skills = commander_skills.CommanderSkills;
    for (skills.Reset(); const CommanderSkill* skill = skills.Next();)
      if (!skill->image_file.empty()) images.push_back(SkillImagePath(*skill));
  }
  DecodeSoundsAhead(sounds);
  pictures_read_ahead(images);
}

// The fonts the steps load: the label font, the four glyph fonts, the town's two.
void PrepareFontsAhead() {
  // The label font first, then the four glyph fonts in RenderGlyphFonts' order, each with the
  // point size and style its load uses.
  std::vector<FontAhead> fonts = {{"Arial", 16, kFontBold},
                                  {"Arial", 10, kFontBold},
                                  {"Arial", 9, kFontBold},
                                  {"Arial", 8, kFontBold},
                                  {"Arial", 16, kFontBold}};
  if (world_values.scene_type == kSceneTown) {
    fonts.push_back({"Arial", 11, kFontBold | kFontItalic});
    fonts.push_back({"Arial", 11, kFontBold});
  }
  // The charset is the one RenderGlyphFont draws, one character per glyph sprite.
  fonts_prepare_ahead(fonts, kGlyphCharset);
}

}  // namespace

// Fonts are prepared before the pictures are read; both lists depend on world_values.scene_type,
// which must be set before this runs.
void InterfaceAssetsAhead() {
  PrepareFontsAhead();
  ReadPicturesAhead();
}

// The sound and skill-image decodes are started before anything below loads. WorkOutScale must run
// before the menu pictures and the battle centre panel are scaled, CreateWorkSprites reads
// camera_clips' rate, and the town and battle steps walk the trade catalogue and commander skills.
void LoadInterfaceAssets() {
  SoundsAndSkillImagesAhead();
  WorkOutScale();
  LoadPauseMenuPictures();
  // The label font, at the size and style PrepareFontsAhead lists first.
  font_load(interface_assets.label_font, "Arial", 16, kFontBold);
  CreateInterfaceTextures();
  CreateWorkSprites();
  LoadCommonPictures();
  LoadDigitSprites();
  PreloadSounds();
  RenderGlyphFonts();
  // Only the town, race and battle scene types load assets of their own; any other type stops
  // after the glyph fonts.
  switch (world_values.scene_type) {
    case kSceneTown:
      LoadTownAssets();
      break;
    case kSceneRace:
      LoadRaceAssets();
      break;
    case kSceneSmallBattle:
    case kSceneBigBattle:
      LoadBattleAssets();
      break;
    default:
      break;
  }
}

// Slots 1 to 4 pick the gun crosshair of that number; any other slot keeps the current one. The
// half width kept in LoadCommonPictures is gun 1's and is not changed here.
void ShowWeaponCrosshair(int64_t slot) {
  InterfaceAssetsState& a = interface_assets;
  const int64_t guns[] = {a.sprite_cross_hair_gun_1, a.sprite_cross_hair_gun_2,
                          a.sprite_cross_hair_gun_3, a.sprite_cross_hair_gun_4};
  if (slot >= 1 && slot <= 4) a.crosshair_sprite = guns[slot - 1];
}
