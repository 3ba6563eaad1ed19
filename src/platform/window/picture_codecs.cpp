// The game's picture decoder as OGRE's codec for PNG and JPEG files; OGRE's own codecs behind the
// engine's header check for the other formats it reads.
#include <OgreImageCodec.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/engine/picture_header.h"
#include "platform/media/decoders.h"
#include "platform/window/ogre_mirror.h"

namespace kwindow {

namespace {

constexpr const char* kTypes[] = {"png", "jpg", "jpeg"};

class PictureCodec : public Ogre::ImageCodec {
 public:
  explicit PictureCodec(std::string type) : type_(std::move(type)) {}

  Ogre::String getType() const override { return type_; }

  // Either kind is decoded whatever the name says: the decoder goes by the first bytes.
  Ogre::String magicNumberToFileExt(const char* magic, size_t length) const override {
    const std::string head(magic, length);
    if (!IsPictureFile(head)) return "";
    return head[0] == '\x89' ? "png" : "jpg";
  }

  using Ogre::ImageCodec::decode;
  // The image allocates its own buffer, so OGRE frees what OGRE allocated.
  void decode(const Ogre::DataStreamPtr& input, const Ogre::Any& output) const override {
    const std::string bytes = input->getAsString();
    DecodedImage picture;
    std::string error;
    int width = 0, height = 0;
    const kengine::PictureFormat format = kengine::PictureFormatOf(bytes, input->getName());
    // A JPEG's scans are read at an eighth of its size first: a few bytes may claim a picture of
    // any size, and the whole of it is made only for data that holds it.
    if (!kengine::CheckPictureHeader(bytes, format, width, height, error) ||
        (format == kengine::PictureFormat::kJpeg && !ProbeImage(bytes, width, height, error)) ||
        !DecodeImage(bytes, picture, error))
      OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, input->getName() + ": " + error,
                  "PictureCodec::decode");
    Ogre::Image* image = Ogre::any_cast<Ogre::Image*>(output);
    image->create(Ogre::PF_BYTE_RGBA, static_cast<Ogre::uint32>(picture.width),
                  static_cast<Ogre::uint32>(picture.height));
    std::memcpy(image->getData(), picture.rgba.data(), picture.rgba.size());
  }

 private:
  std::string type_;
};

// The image's buffer and whether it frees it, reached through the members' own class.
struct ImageMembers : Ogre::Image {
  static constexpr Ogre::uchar* Ogre::Image::*kBuffer = &ImageMembers::mBuffer;
  static constexpr bool Ogre::Image::*kAutoDelete = &ImageMembers::mAutoDelete;
};

// The plugin codec (BMP, TGA) hands the image a buffer from malloc, which the texture later frees
// with delete[]: the pixels move into a buffer the image allocates itself, and malloc's goes to
// free.
void RehomePixels(Ogre::Image& image) {
  Ogre::uchar* pixels = image.*ImageMembers::kBuffer;
  if (!pixels) return;
  const size_t size = image.getSize();
  image.*ImageMembers::kAutoDelete = false;
  image.create(image.getFormat(), image.getWidth(), image.getHeight(), image.getDepth(),
               static_cast<Ogre::uint32>(image.getNumFaces()), image.getNumMipmaps());
  std::memcpy(image.getData(), pixels, std::min(size, image.getSize()));
  std::free(pixels);
}

// One of OGRE's codecs behind the header check: a file of another format than the codec's, or
// one whose header fails, never reaches it. Formats the check does not know are refused.
class CheckedCodec : public Ogre::ImageCodec {
 public:
  explicit CheckedCodec(Ogre::Codec* original) : original_(original) {}

  Ogre::String getType() const override { return original_->getType(); }

  Ogre::String magicNumberToFileExt(const char* magic, size_t length) const override {
    return original_->magicNumberToFileExt(magic, length);
  }

  using Ogre::ImageCodec::decode;
  void decode(const Ogre::DataStreamPtr& input, const Ogre::Any& output) const override {
    const std::string bytes = input->getAsString();
    const kengine::PictureFormat format = kengine::PictureFormatOf(bytes, "." + getType());
    int width = 0, height = 0;
    std::string fault;
    if (getType() != kengine::PictureFormatName(format))
      fault = "it is no " + getType() + " picture the engine reads";
    else
      kengine::CheckPictureHeader(bytes, format, width, height, fault);
    if (!fault.empty())
      OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, input->getName() + ": " + fault,
                  "CheckedCodec::decode");
    auto copy = std::make_shared<Ogre::MemoryDataStream>(
        input->getName(), const_cast<char*>(bytes.data()), bytes.size(), false, true);
    original_->decode(copy, output);
    // OGRE's built-in DDS codec allocates as the image frees.
    if (format != kengine::PictureFormat::kDds) RehomePixels(*Ogre::any_cast<Ogre::Image*>(output));
  }

 private:
  Ogre::Codec* original_;
};

}  // namespace

PictureCodecs::PictureCodecs() {
  for (const Ogre::String& type : Ogre::Codec::getExtensions()) {
    Ogre::Codec* was = Ogre::Codec::getCodec(type);
    if (!was || !dynamic_cast<Ogre::ImageCodec*>(was)) continue;
    Ogre::Codec::unregisterCodec(was);
    replaced_.push_back(was);
  }
  for (const char* type : kTypes) {
    codecs_.push_back(std::make_unique<PictureCodec>(type));
    Ogre::Codec::registerCodec(codecs_.back().get());
  }
  for (Ogre::Codec* was : replaced_) {
    if (Ogre::Codec::isCodecRegistered(was->getType())) continue;  // one of ours
    codecs_.push_back(std::make_unique<CheckedCodec>(was));
    Ogre::Codec::registerCodec(codecs_.back().get());
  }
}

PictureCodecs::~PictureCodecs() {
  for (const auto& codec : codecs_)
    if (Ogre::Codec::isCodecRegistered(codec->getType()) &&
        Ogre::Codec::getCodec(codec->getType()) == codec.get())
      Ogre::Codec::unregisterCodec(codec.get());
  // The plugin that made them takes them out again when it goes.
  for (Ogre::Codec* codec : replaced_)
    if (!Ogre::Codec::isCodecRegistered(codec->getType())) Ogre::Codec::registerCodec(codec);
}

}  // namespace kwindow
