// engine/assets/asset.h: the typed assets a bundle holds (text, template, scene, texture, audio clip, font,
// bytes).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The entry kinds of the container; the numbers are written into bundle files, so they never change.
enum class AssetKind : std::uint8_t {
    Template = 1,
    Scene = 2,
    Text = 3,
    Texture = 4,
    AudioClip = 5,
    Font = 6,
    Bytes = 7,
};
[[nodiscard]] const char* AssetKindName(AssetKind kind);
[[nodiscard]] bool IsValidAssetKind(std::uint8_t value);

class Asset {
public:
    Asset(std::string name, AssetKind kind) : name_(std::move(name)), kind_(kind) {}
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] AssetKind Kind() const { return kind_; }
    // Drops the content; what AssetBundle::Unload(true) does to the assets it handed out.
    virtual void ReleaseContent() = 0;
    [[nodiscard]] bool IsReleased() const { return released_; }

protected:
    bool released_ = false;

private:
    std::string name_;
    AssetKind kind_;
};

// Raw bytes; also the base of the byte-backed kinds.
class BytesAsset : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::Bytes;
    BytesAsset(std::string name, std::string bytes, AssetKind kind = kKind)
        : Asset(std::move(name), kind), bytes_(std::move(bytes)) {}
    [[nodiscard]] std::span<const std::uint8_t> Bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(bytes_.data()), bytes_.size()};
    }
    [[nodiscard]] std::string_view Data() const { return bytes_; }
    void ReleaseContent() override;

private:
    std::string bytes_;
};

// A JSON table or any other text (UTF-8).
class TextAsset final : public BytesAsset {
public:
    static constexpr AssetKind kKind = AssetKind::Text;
    TextAsset(std::string name, std::string text) : BytesAsset(std::move(name), std::move(text), kKind) {}
    [[nodiscard]] std::string_view Text() const { return Data(); }
};

// Bytes another module decodes (PNG for textures, WAV/MP3 for clips). The decoder keeps its result here, so a
// texture is decoded once however many users load it.
class DecodableAsset : public BytesAsset {
public:
    using BytesAsset::BytesAsset;
    [[nodiscard]] const std::shared_ptr<void>& Decoded() const { return decoded_; }
    void SetDecoded(std::shared_ptr<void> decoded) { decoded_ = std::move(decoded); }
    void ReleaseContent() override;

private:
    std::shared_ptr<void> decoded_;
};

class TextureAsset final : public DecodableAsset {
public:
    static constexpr AssetKind kKind = AssetKind::Texture;
    TextureAsset(std::string name, std::string png)
        : DecodableAsset(std::move(name), std::move(png), kKind) {}
};

class AudioClipAsset final : public DecodableAsset {
public:
    static constexpr AssetKind kKind = AssetKind::AudioClip;
    AudioClipAsset(std::string name, std::string bytes)
        : DecodableAsset(std::move(name), std::move(bytes), kKind) {}
};

class FontAsset final : public DecodableAsset {
public:
    static constexpr AssetKind kKind = AssetKind::Font;
    FontAsset(std::string name, std::string bytes)
        : DecodableAsset(std::move(name), std::move(bytes), kKind) {}
};

// An object tree as JSON, parsed once; Instantiate (template_reader.h) builds objects from it.
class TemplateAsset : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::Template;
    TemplateAsset(std::string name, nlohmann::json root, AssetKind kind = kKind)
        : Asset(std::move(name), kind), root_(std::move(root)) {}
    // Parses text into a template; nullptr (with a warning naming the asset) when it is not a JSON object.
    static std::shared_ptr<TemplateAsset> Parse(std::string name, std::string_view json);
    [[nodiscard]] const nlohmann::json& Root() const { return root_; }
    void ReleaseContent() override;

private:
    nlohmann::json root_;
};

// A scene: {"roots": [object, ...]}. Its name is the scene's name ("Level01"), its path the scene path.
class SceneAsset final : public TemplateAsset {
public:
    static constexpr AssetKind kKind = AssetKind::Scene;
    SceneAsset(std::string name, nlohmann::json root)
        : TemplateAsset(std::move(name), std::move(root), kKind) {}
    static std::shared_ptr<SceneAsset> Parse(std::string name, std::string_view json);
};

}  // namespace engine
