// The game's picture decoder as OGRE's codec for PNG and JPEG files.
#include <OgreImageCodec.h>

#include <cstring>
#include <memory>
#include <string>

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
    if (!DecodeImage(bytes, picture, error))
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

}  // namespace

PictureCodecs::PictureCodecs() {
  for (const char* type : kTypes) {
    if (Ogre::Codec::isCodecRegistered(type)) {
      Ogre::Codec* was = Ogre::Codec::getCodec(type);
      Ogre::Codec::unregisterCodec(was);
      replaced_.push_back(was);
    }
    codecs_.push_back(std::make_unique<PictureCodec>(type));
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
