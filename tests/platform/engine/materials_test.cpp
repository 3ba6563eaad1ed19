/*
 * Checks textures and materials in the engine model: texture sizes read from image files, pixel
 * buffers of created textures, and which materials entities share and which they copy. Image files
 * are built in memory, written to a temporary directory, and that directory is registered with
 * Add3DArchive before any load. Each test starts from a model reset by the EngineTest fixture.
 */
#include "damaged_media.h"
#include "engine_test.h"
#include "support/temp_dir.h"

using Materials = EngineTest;

namespace {

// Builds a PNG-shaped file: the 16 fixed leading bytes, then width and height as four bytes each
// with the highest byte first, so 37 is written as 0, 0, 0, 37.
std::string Png(uint32_t w, uint32_t h) {
  // The explicit length keeps the embedded zero bytes, where a plain C string would end.
  std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (uint32_t v : {w, h})
    for (int shift : {24, 16, 8, 0}) s += static_cast<char>((v >> shift) & 0xFF);
  // The header's check value and the pixels do not matter here; the chunks must all be there.
  return s + std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0') +
         std::string("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
}

// Builds a JPEG-shaped file whose frame segment carries height before width, two bytes each with
// the high byte first, so 29 by 13 writes 0, 13, 0, 29.
std::string Jpeg(uint16_t w, uint16_t h) {
  std::string s("\xFF\xD8\xFF\xE0\x00\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 20);
  s += std::string("\xFF\xC0\x00\x11\x08", 5);
  for (uint16_t v : {h, w}) {
    s += static_cast<char>(v >> 8);
    s += static_cast<char>(v & 0xFF);
  }
  // Three components, then the start of the scan.
  s += std::string("\x03\x01\x22\0\x02\x11\x01\x03\x11\x01", 10);
  return s + std::string("\xFF\xDA\x00\x02", 4);
}

}  // namespace

TEST_F(Materials, TexturesTakeTheirSizeFromTheFileAndReplaceInPlace) {
  TempDir dir;
  dir.Write("tex/a.png", Png(37, 21));
  dir.Write("tex/b.jpg", Jpeg(29, 13));
  dir.Write("tex/c.dds", damaged_media::detail::Dds(8, 8, 1, 1));
  dir.Write("tex/d.dds", "DDS ");
  // The loads below name files without their tex/ folder, and the archive still finds them.
  ASSERT_EQ(Add3DArchive(dir.path(), 0), 1);
  ASSERT_EQ(LoadTexture(4, "a.png"), 1);
  // The material's layer keeps texture number 4, not a copy of its pixels, so reloading slot 4
  // below changes what the material shows.
  CreateMaterial(1, TextureID(4));
  EXPECT_EQ(engine_model().textures.at(4).width, 37);
  EXPECT_EQ(engine_model().textures.at(4).height, 21);

  // A material made from texture 4 shows whatever texture 4 holds later.
  ASSERT_EQ(LoadTexture(4, "b.jpg"), 1);
  ASSERT_EQ(engine_model().materials.at(1)->layers.size(), 1u);
  EXPECT_EQ(engine_model().materials.at(1)->layers[0].texture, 4);
  EXPECT_EQ(engine_model().textures.at(4).width, 29);
  EXPECT_EQ(engine_model().textures.at(4).height, 13);

  EXPECT_EQ(LoadTexture(5, "c.dds"), 1) << "other formats load with no size yet";
  EXPECT_EQ(LoadTexture(7, "d.dds"), 0) << "a header cut short is refused";
  // A failed load leaves the slot empty, so IsTexture(6) reports 0.
  EXPECT_EQ(LoadTexture(6, "none.png"), 0);
  EXPECT_EQ(IsTexture(6), 0);
}

TEST_F(Materials, DrawingIntoATexture) {
  // A 4 by 2 texture holds four bytes per pixel, so its rgba buffer is 4 * 2 * 4 = 32 bytes.
  CreateTexture(3, 4, 2);
  LockTexture(3);
  EXPECT_EQ(engine_model().locked_texture, 3);
  TextureRecord* t = texture_pixels(3);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->rgba.size(), 32u);
  EXPECT_EQ(t->rgba[0], 0);
  EXPECT_EQ(t->rgba[3], 255) << "blank is black";
  EXPECT_TRUE(t->dirty);
  t->rgba[0] = 200;
  // The copy takes the pixels as they are now, including the 200 just written.
  CopyTexture(3, 9);
  EXPECT_EQ(texture_pixels(9)->rgba[0], 200);
  unlock_texture();
  // -1 means that no texture is locked.
  EXPECT_EQ(engine_model().locked_texture, -1);
  CreateTexture(10, 0, 5);
  EXPECT_EQ(IsTexture(10), 0) << "no empty textures";
}

TEST_F(Materials, EntitiesShareTheirMaterialAndFetchingCopiesIt) {
  CreateCube(1, 1);
  CreateMaterial(1, 0);
  CreateEntity(1, MeshID(1), MaterialID(1));
  CopyEntity(1, 2);
  // Material 5 is taken from entity 1 before the colour and blending changes below, so those
  // changes must not reach it.
  FetchEntityMaterial(1, 5);
  SetMaterialColor(1, 0, 0xFF00FF00);
  MaterialBlendingMode(1, 3);
  EXPECT_EQ(engine_model().entities.at(2).material->diffuse, 0xFF00FF00) << "the copy shares it";
  EXPECT_EQ(engine_model().materials.at(5)->blending, 0) << "the fetched one is a copy";

  AddMaterialLayer2(1, 0, 1);
  AddMaterialLayer3(1, 0, 2, 7);
  ScrollMaterial2(1, 0.25f, 0.5f, 0, 1);
  // Layer 9 does not exist, so this call must change nothing.
  ScrollMaterial2(1, 1, 1, 0, 9);  // no such layer
  RemoveMaterialLayer(1);
  const MaterialData& m = *engine_model().materials.at(1);
  ASSERT_EQ(m.layers.size(), 1u);
  EXPECT_EQ(m.layers[0].blend, 1);
}
