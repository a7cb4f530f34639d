/*
 * The game's options are held here, saved and loaded in XML and binary form, and exchanged with
 * the platform's quality settings. One table of fields drives all four save and load methods, so
 * they agree on names, kinds and order. Apply methods push values to the platform and Reload
 * methods pull them back through the setters. Key bindings are an optional array: ValidateKeys
 * gives the entries their index and valid mark, and ChangeKey depends on both.
 */
#include "core/settings/Settings.h"

#include <algorithm>
#include <utility>

#include "core/settings/FieldText.h"
#include "core/settings/PlatformQuality.h"
#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"
#include "io/XmlLoadStream.h"
#include "io/XmlSaveStream.h"

namespace Tarvo::Framework {

namespace {

Engine::Event<const Settings*, const Engine::EventArgs&>& QualityEvent() {
  // One event serves all Settings objects; the sender argument tells listeners which one applied
  // its values.
  static Engine::Event<const Settings*, const Engine::EventArgs&> event;
  return event;
}

}  // namespace

// The stored forms, in order: XML short name (written), long name (also read), kind.
struct Settings::Field {
  // The kind picks the type that the save and load methods cast the located pointer to, so it must
  // match the member's real type. The compiler cannot check this, because locate returns void*.
  enum class Kind { Bool, Int, Float, Vector2, Keys };
  const char* shortName;  // not a Ref: a string literal
  const char* longName;  // not a Ref: a string literal
  Kind kind;
  // A plain function pointer is enough, since the lambdas in the table capture nothing and get the
  // object as an argument.
  void* (*locate)(Settings&);
};

// For example, the "SU" row becomes a Field of Kind::Bool whose locate returns &s._Subtitle.
// MEMBER may also be an array element, such as _ExtraBool[0].
#define WG_FIELD(SHORT, LONG, KIND, MEMBER) \
  Field { SHORT, LONG, Field::Kind::KIND, [](Settings& s) -> void* { return &s.MEMBER; } }

// The row order is the binary format. That form holds no names, so adding, removing or moving a
// row, or changing its kind, shifts the meaning of the values after it in data already saved. The
// XML form finds rows by name and does not depend on the order.
const std::vector<Settings::Field>& Settings::Fields() {
  static const std::vector<Field> fields = {
      WG_FIELD("SU", "Subtitle", Bool, _Subtitle),
      WG_FIELD("MU", "Mute", Bool, _Mute),
      WG_FIELD("FV", "FxVolume", Float, _FxVolume),
      WG_FIELD("VV", "VoiceVolume", Float, _VoiceVolume),
      WG_FIELD("MV", "MusicVolume", Float, _MusicVolume),
      WG_FIELD("CV", "CinematicVolume", Float, _CinematicVolume),
      WG_FIELD("MSV", "MasterVolume", Float, _MasterVolume),
      WG_FIELD("ASM", "SpeakerMode", Int, _SpeakerMode),
      WG_FIELD("OSR", "OutputSampleRate", Int, _OutputSampleRate),
      WG_FIELD("AF", "AnisotropicFiltering", Int, _AnisotropicFiltering),
      WG_FIELD("AAV", "AntiAliasing", Int, _AntiAliasing),
      WG_FIELD("SW", "SkinWeights", Int, _SkinWeights),
      WG_FIELD("LB", "LodBias", Float, _LodBias),
      WG_FIELD("MTL", "MasterTextureLimit", Int, _MasterTextureLimit),
      WG_FIELD("MLL", "MaximumLODLevel", Int, _MaximumLODLevel),
      WG_FIELD("MQF", "MaxQueuedFrames", Int, _MaxQueuedFrames),
      WG_FIELD("PRB", "ParticleRaycastBudget", Int, _ParticleRaycastBudget),
      WG_FIELD("PLC", "PixelLightCount", Int, _PixelLightCount),
      WG_FIELD("SHQ", "Shadows", Int, _Shadows),
      WG_FIELD("SCV", "ShadowCascades", Int, _ShadowCascades),
      WG_FIELD("SD", "ShadowDistance", Float, _ShadowDistance),
      WG_FIELD("SP", "ShadowProjection", Int, _ShadowProjection),
      WG_FIELD("SVG", "SoftVegetation", Bool, _SoftVegetation),
      WG_FIELD("VSC", "VSyncCount", Int, _VSyncCount),
      WG_FIELD("BL", "Bloom", Bool, _Bloom),
      WG_FIELD("DS", "DynamicShadow", Bool, _DynamicShadow),
      WG_FIELD("RB", "RadialBlur", Bool, _RadialBlur),
      WG_FIELD("HDR", "HDR", Bool, _HDR),
      WG_FIELD("AQ", "AmbientOcclusion", Bool, _AmbientOcclusion),
      WG_FIELD("PQ", "PostprocessQuality", Int, _PostprocessQuality),
      WG_FIELD("RW", "ResolutionWidth", Int, _ResolutionWidth),
      WG_FIELD("RH", "ResolutionHeight", Int, _ResolutionHeight),
      WG_FIELD("RR", "RefreshRate", Int, _RefreshRate),
      WG_FIELD("FS", "FullScreen", Bool, _FullScreen),
      WG_FIELD("QL", "QualityLevel", Int, _QualityLevel),
      WG_FIELD("SCQ", "ScreenQuality", Float, _ScreenQuality),
      WG_FIELD("IVX", "InvertMouseX", Bool, _InvertMouseX),
      WG_FIELD("IVY", "InvertMouseY", Bool, _InvertMouseY),
      WG_FIELD("MSS", "MouseSensitivity", Vector2, _MouseSensitivity),
      WG_FIELD("TgC", "ToggleCrouch", Bool, _ToggleCrouch),
      WG_FIELD("TgR", "ToggleRun", Bool, _ToggleRun),
      WG_FIELD("TgA", "ToggleAim", Bool, _ToggleAim),
      WG_FIELD("VIB", "Vibration", Bool, _Vibration),
      WG_FIELD("Ks", "Keys", Keys, _Keys),
      WG_FIELD("EB1", "ExtraBool1", Bool, _ExtraBool[0]),
      WG_FIELD("EB2", "ExtraBool2", Bool, _ExtraBool[1]),
      WG_FIELD("EB3", "ExtraBool3", Bool, _ExtraBool[2]),
      WG_FIELD("EB4", "ExtraBool4", Bool, _ExtraBool[3]),
      WG_FIELD("EB5", "ExtraBool5", Bool, _ExtraBool[4]),
      WG_FIELD("EI1", "ExtraInt1", Int, _ExtraInt[0]),
      WG_FIELD("EI2", "ExtraInt2", Int, _ExtraInt[1]),
      WG_FIELD("EI3", "ExtraInt3", Int, _ExtraInt[2]),
      WG_FIELD("EF1", "ExtraFloat1", Float, _ExtraFloat[0]),
      WG_FIELD("EF2", "ExtraFloat2", Float, _ExtraFloat[1]),
      WG_FIELD("EF3", "ExtraFloat3", Float, _ExtraFloat[2]),
      WG_FIELD("LL", "Language", Int, _Language),
      WG_FIELD("SV", "SmoothVolume", Bool, _SmoothVolume),
      WG_FIELD("TFPS", "TargetFPS", Int, _TargetFPS),
      WG_FIELD("SML", "ShaderMaximumLOD", Int, _ShaderMaximumLOD),
  };
  return fields;
}

#undef WG_FIELD

// --- fields ----------------------------------------------------------------------

void Settings::SetMouseSensitivity(Engine::Vector2 v) {
  const float dx = _MouseSensitivity.x - v.x;
  const float dy = _MouseSensitivity.y - v.y;
  // The squared distance is compared, which saves a square root; the limit equals a move of about
  // 0.00001. Going from 0.5 to 0.501 on one axis gives 0.000001 and is stored, while 0.5 to
  // 0.500001 gives about 1e-12 and is ignored.
  if (dx * dx + dy * dy < 9.99999944e-11f) return;
  _MouseSensitivity = v;
  _IsDirty = true;
}

// The has_value test comes first in the comparison, so the stored array is only dereferenced when
// both sides have one. Two absent arrays count as the same.
void Settings::SetKeys(std::optional<std::vector<KeyMap>> keys) {
  // Another array marks dirty; the same contents do not.
  const bool same = keys.has_value() == _Keys.has_value() &&
                    (!keys || std::equal(keys->begin(), keys->end(), _Keys->begin(), _Keys->end(),
                                         [](const KeyMap& a, const KeyMap& b) {
                                           return a.Name() == b.Name() && a.PrimaryKey() == b.PrimaryKey() &&
                                                  a.SecondaryKey() == b.SecondaryKey() &&
                                                  a.GamepadKey() == b.GamepadKey() && a.Index() == b.Index() &&
                                                  a.IsValid() == b.IsValid();
                                         }));
  // The comparison has to be finished before this move. The array is replaced even when it is
  // equal, so the new entries' own dirty flags take the place of the old ones.
  _Keys = std::move(keys);
  if (!same) _IsDirty = true;
}

void Settings::SetResolution(const Tarvo::Framework::Resolution& r) {
  SetResolutionWidth(r.width);
  SetResolutionHeight(r.height);
  SetRefreshRate(r.refreshRate);
}

// --- volume and defaults -----------------------------------------------------------

float Settings::GetVolume(Audio::SoundCategory category) const {
  // Mute wins over every category. Otherwise the category's volume is multiplied by the master
  // volume, and a category without a case gets the master volume alone.
  if (_Mute) return 0.0f;
  float volume = 1.0f;
  switch (category) {
    case Audio::SoundCategory::FX: volume = _FxVolume; break;
    case Audio::SoundCategory::Music: volume = _MusicVolume; break;
    case Audio::SoundCategory::Voice: volume = _VoiceVolume; break;
    case Audio::SoundCategory::Cinematic: volume = _CinematicVolume; break;
    default: break;
  }
  volume *= _MasterVolume;
  if (!_SmoothVolume) return volume;
  // The smooth curve keeps 0 and 1 in place and bends the values between. With an effects volume
  // of 0.8 and a master of 0.5, volume is 0.4, and 0.16 * (3 - 0.8) gives 0.352. The clamp is
  // needed because the curve turns back outside that range; the plain path above returns its
  // product unclamped.
  const float t = std::clamp(volume, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

void Settings::SetDefault() {
  SetDefaultAudioSettings();
  SetDefaultInputSettings();
  SetDefaultQualitySettings();
  // Set outright, because a setter may leave the flag alone when the value does not change, as
  // SetMouseSensitivity does.
  _IsDirty = true;
}

void Settings::SetDefaultAudioSettings() {
  SetSubtitle(false);
  SetMute(false);
  SetFxVolume(1.0f);
  SetVoiceVolume(1.0f);
  SetMusicVolume(1.0f);
  SetCinematicVolume(1.0f);
  SetMasterVolume(1.0f);
  SetOutputSampleRate(44100);
  SetSpeakerMode(2);
}

void Settings::SetDefaultInputSettings() {
  SetLanguage(LocalizationLanguage::Persian);
  SetInvertMouseX(false);
  SetInvertMouseY(false);
  SetMouseSensitivity(Engine::Vector2(0.5f, 0.5f));
  SetToggleCrouch(false);
  SetToggleRun(false);
  SetToggleAim(false);
  // This throws away the player's bindings. ValidateKeys must follow, because it numbers the new
  // entries and marks them valid.
  _Keys = CreateInputKeys();
  ValidateKeys();
  _IsDirty = true;
}

void Settings::SetDefaultQualitySettings() {
  SetAnisotropicFiltering(1);
  SetAntiAliasing(AntiAliasingValues::None);
  SetSkinWeights(2);
  SetLodBias(1.0f);
  SetMasterTextureLimit(0);
  SetMaximumLODLevel(0);
  SetShaderMaximumLOD(10000);
  SetTargetFPS(-1);
  SetMaxQueuedFrames(-1);
  SetParticleRaycastBudget(256);
  SetPixelLightCount(2);
  SetShadowCascades(ShadowCascadesValues::TowCascades);
  SetShadowDistance(40.0f);
  SetShadowProjection(1);
  SetSoftVegetation(false);
  SetVSyncCount(VSyncCountValues::EveryVBlank);
  SetBloom(true);
  SetDynamicShadow(true);
  SetRadialBlur(true);
  SetHDR(false);
  SetAmbientOcclusion(false);
  SetPostprocessQuality(1);
  // The default size is whatever the screen has at this moment, so the defaults can differ between
  // devices and between calls.
  SetResolution({Engine::UI::Screen::width(), Engine::UI::Screen::height(), PlatformQuality::Current().refreshRate});
  SetQualityLevel(Tarvo::Framework::QualityLevel::VeryLow);
  SetScreenQuality(1.0f);
  SetFullScreen(false);
  _IsDirty = true;
}

std::vector<Settings::KeyMap> Settings::CreateInputKeys() const {
  using namespace KeyCodes;
  // The order here decides each action's index, which ValidateKeys assigns by position: "Jump" is
  // the eighth entry and gets index 7. Names must be unique, since lookups stop at the first
  // match.
  return {
      KeyMap("Horizontal+", A, None),  KeyMap("Horizontal-", D, None),
      KeyMap("Vertical+", W, None),    KeyMap("Vertical-", S, None),
      KeyMap("Fire1", Mouse0, LeftControl), KeyMap("Fire2", Mouse1, LeftAlt),
      KeyMap("Fire3", Mouse2, LeftCommand), KeyMap("Jump", Space, None),
      KeyMap("Action", E, None),       KeyMap("Crouch", C, None),
  };
}

// --- platform values ---------------------------------------------------------------

void Settings::ApplyAudioSettings() {
  PlatformQuality& p = PlatformQuality::Current();
  // The platform value is written only when it differs, so applying unchanged settings touches
  // nothing.
  if (p.outputSampleRate != _OutputSampleRate) p.outputSampleRate = _OutputSampleRate;
  if (p.speakerMode != _SpeakerMode) p.speakerMode = _SpeakerMode;
}

void Settings::ReloadAudioSettings() {
  const PlatformQuality& p = PlatformQuality::Current();
  // The values go through the setters and not straight into the fields, so dirty tracking is the
  // same as for a change made by the player.
  SetOutputSampleRate(p.outputSampleRate);
  SetSpeakerMode(p.speakerMode);
}

void Settings::ApplyQualitySettings(bool applyExpensiveChanges) {
  PlatformQuality& p = PlatformQuality::Current();
  // The level goes first and the single values below are laid over it. The expensive mark is
  // recorded only when the level really changes.
  if (p.qualityLevel != _QualityLevel) {
    p.qualityLevel = _QualityLevel;
    p.lastLevelChangeExpensive = applyExpensiveChanges;
  }
  // These two need both the caller's consent to expensive changes and their own Override flag.
  if (applyExpensiveChanges) {
    if (OverrideAnisotropicFiltering) p.anisotropicFiltering = _AnisotropicFiltering;
    if (OverrideAntiAliasing) p.antiAliasing = _AntiAliasing;
  }
  // A clear Override flag leaves the platform's present value alone, so the stored setting has no
  // effect until the flag is set.
  if (OverrideSkinWeights) p.skinWeights = _SkinWeights;
  if (OverrideLodBias) p.lodBias = _LodBias;
  if (OverrideMasterTextureLimit) p.masterTextureLimit = _MasterTextureLimit;
  if (OverrideMaximumLODLevel) p.maximumLODLevel = _MaximumLODLevel;
  if (OverrideMaxQueuedFrames) p.maxQueuedFrames = _MaxQueuedFrames;
  if (OverrideParticleRaycastBudget) p.particleRaycastBudget = _ParticleRaycastBudget;
  if (OverridePixelLightCount) p.pixelLightCount = _PixelLightCount;
  if (OverrideShadows) p.shadows = _Shadows;
  if (OverrideShadowCascades) p.shadowCascades = _ShadowCascades;
  if (OverrideShadowDistance) p.shadowDistance = _ShadowDistance;
  if (OverrideShadowProjection) p.shadowProjection = _ShadowProjection;
  if (OverrideSoftVegetation) p.softVegetation = _SoftVegetation;
  if (OverrideVSyncCount) p.vSyncCount = _VSyncCount;
  // The shader limit and the frame rate have no Override flag and are pushed on every call.
  p.globalMaximumLOD = _ShaderMaximumLOD;
  Engine::Application::SetTargetFrameRate(_TargetFPS);
  // Raised last, so listeners find the new platform values in place. It is raised even if nothing
  // changed.
  RaiseQualityChanged(this);
}

void Settings::ReloadQualitySettings() {
  const PlatformQuality& p = PlatformQuality::Current();
  // The Override flags are not asked here: a platform value replaces the stored one even where
  // Apply would not push it.
  SetAnisotropicFiltering(p.anisotropicFiltering);
  SetAntiAliasing(static_cast<AntiAliasingValues>(p.antiAliasing));
  SetSkinWeights(p.skinWeights);
  SetLodBias(p.lodBias);
  SetMasterTextureLimit(p.masterTextureLimit);
  SetMaximumLODLevel(p.maximumLODLevel);
  SetMaxQueuedFrames(p.maxQueuedFrames);
  SetParticleRaycastBudget(p.particleRaycastBudget);
  SetPixelLightCount(p.pixelLightCount);
  SetShadowCascades(static_cast<ShadowCascadesValues>(p.shadowCascades));
  SetShadowDistance(p.shadowDistance);
  SetShadowProjection(p.shadowProjection);
  SetSoftVegetation(p.softVegetation);
  SetVSyncCount(static_cast<VSyncCountValues>(p.vSyncCount));
  // The size comes from the screen itself, while the refresh rate and full-screen state come from
  // the quality settings.
  SetResolutionWidth(Engine::UI::Screen::width());
  SetResolutionHeight(Engine::UI::Screen::height());
  SetRefreshRate(p.refreshRate);
  SetQualityLevel(static_cast<Tarvo::Framework::QualityLevel>(p.qualityLevel));
  SetFullScreen(p.fullScreen);
}

Engine::Event<const Settings*, const Engine::EventArgs&>& Settings::QualityChanged() { return QualityEvent(); }

void Settings::RaiseQualityChanged(const Settings* sender) { QualityEvent().Raise(sender, Engine::EventArgs::Empty); }

// --- dirty tracking and stored forms -------------------------------------------------

bool Settings::IsDirty() const {
  // The key maps carry their own flags and ChangeKey does not touch _IsDirty, so both places have
  // to be asked.
  if (_IsDirty) return true;
  if (!_Keys) return false;
  return std::any_of(_Keys->begin(), _Keys->end(), [](const KeyMap& k) { return k.IsDirty(); });
}

void Settings::ClearDirtyAll() {
  _IsDirty = false;
  if (!_Keys) return;
  for (KeyMap& k : *_Keys) k.ClearDirtyAll();
}

void Settings::Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const {
  Settings& self = const_cast<Settings&>(*this);  // the table locates fields; nothing is written here
  for (const Field& f : Fields()) {
    void* p = f.locate(self);
    switch (f.kind) {
      case Field::Kind::Bool: e.AppendChild(stream.Create(f.shortName, *static_cast<bool*>(p))); break;
      case Field::Kind::Int: e.AppendChild(stream.Create(f.shortName, *static_cast<std::int32_t*>(p))); break;
      case Field::Kind::Float: e.AppendChild(stream.Create(f.shortName, *static_cast<float*>(p))); break;
      case Field::Kind::Vector2: e.AppendChild(stream.Create(f.shortName, *static_cast<Engine::Vector2*>(p))); break;
      // Keys use the member directly because it is optional. An absent array is written as an
      // empty one, so the difference is lost in the saved form; ValidateKeys treats the two alike.
      case Field::Kind::Keys: e.AppendChild(stream.Create(f.shortName, _Keys.value_or(std::vector<KeyMap>()))); break;
    }
  }
}

void Settings::Save(IO::BinarySaveStream& stream) const {
  Settings& self = const_cast<Settings&>(*this);
  // Only bare values are written, in table order. The binary Load must walk the same table in the
  // same way to find them again.
  for (const Field& f : Fields()) {
    void* p = f.locate(self);
    switch (f.kind) {
      case Field::Kind::Bool: stream.Write(*static_cast<bool*>(p)); break;
      case Field::Kind::Int: stream.Write(*static_cast<std::int32_t*>(p)); break;
      case Field::Kind::Float: stream.Write(*static_cast<float*>(p)); break;
      case Field::Kind::Vector2: stream.Write(*static_cast<Engine::Vector2*>(p)); break;
      case Field::Kind::Keys: stream.Write(_Keys.value_or(std::vector<KeyMap>())); break;
    }
  }
}

void Settings::Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) {
  // The list of failed names is shared, so leftovers from an earlier reader are dropped here.
  // Otherwise they would show up in this object's warning.
  detail::UnreadFields::Take();
  const IO::CreateIStreamable<KeyMap> factory = &KeyMap::CreateKeyMap;
  for (IO::IXmlElement& child : e.Children()) {
    const std::string& name = child.Name();
    // Either name is accepted, so "FV" and "FxVolume" fill the same field. Unknown elements are
    // skipped, a field without an element keeps its value, and if a field appears twice the later
    // readable one wins.
    const auto f = std::find_if(Fields().begin(), Fields().end(),
                                [&](const Field& x) { return name == x.shortName || name == x.longName; });
    if (f == Fields().end()) continue;
    void* p = f->locate(*this);
    switch (f->kind) {
      case Field::Kind::Bool: detail::ReadField(child, *static_cast<bool*>(p)); break;
      case Field::Kind::Int: detail::ReadField(child, *static_cast<std::int32_t*>(p)); break;
      case Field::Kind::Float: detail::ReadField(child, *static_cast<float*>(p)); break;
      case Field::Kind::Vector2: detail::ReadField(child, *static_cast<Engine::Vector2*>(p)); break;
      case Field::Kind::Keys: _Keys = stream.ReadSavableArray<KeyMap>(child, factory); break;
    }
  }
  // The fields were written through pointers, past the setters, and now match what was loaded.
  // Only this object's own flag is cleared, not those of the key maps.
  _IsDirty = false;
  const std::vector<std::string> unread = detail::UnreadFields::Take();
  if (unread.empty()) return;
  std::string names;
  // The separator is chosen while names is still empty for the first entry, so two failures read
  // as "FV, SD". The names are those used in the file, short or long.
  for (const std::string& n : unread) names += (names.empty() ? "" : ", ") + n;
  Engine::Log::Warning("Settings: values that do not read kept as they were: " + names);
}

void Settings::Load(IO::BinaryLoadStream& stream) {
  const IO::CreateIStreamable<KeyMap> factory = &KeyMap::CreateKeyMap;
  // Values are taken purely by position: the first bool read is the subtitle switch, the second is
  // mute, and so on down the table.
  for (const Field& f : Fields()) {
    void* p = f.locate(*this);
    switch (f.kind) {
      case Field::Kind::Bool: *static_cast<bool*>(p) = stream.ReadBoolean(); break;
      case Field::Kind::Int: *static_cast<std::int32_t*>(p) = stream.ReadInt(); break;
      case Field::Kind::Float: *static_cast<float*>(p) = stream.ReadFloat(); break;
      case Field::Kind::Vector2: *static_cast<Engine::Vector2*>(p) = stream.ReadVector2(); break;
      case Field::Kind::Keys: _Keys = stream.ReadSavableArray<KeyMap>(factory); break;
    }
  }
  _IsDirty = false;
}

std::unique_ptr<Settings> Settings::CloneCopy() const {
  auto copy = std::make_unique<Settings>(*this);
  if (copy->_Keys) {
    // The copied entries are replaced by their own clones, so the copy's bindings are made by
    // KeyMap's clone rule and not by plain copying.
    for (KeyMap& k : *copy->_Keys) k = k.CloneCopy();
  }
  // The copy starts with no overrides. Applying it pushes the quality level, shader limit and
  // frame rate, but none of the flagged values until its owner sets their flags.
  copy->OverrideAnisotropicFiltering = copy->OverrideAntiAliasing = copy->OverrideSkinWeights = false;
  copy->OverrideLodBias = copy->OverrideMasterTextureLimit = copy->OverrideMaximumLODLevel = false;
  copy->OverrideMaxQueuedFrames = copy->OverrideParticleRaycastBudget = copy->OverridePixelLightCount = false;
  copy->OverrideShadows = copy->OverrideShadowCascades = copy->OverrideShadowDistance = false;
  copy->OverrideShadowProjection = copy->OverrideSoftVegetation = copy->OverrideVSyncCount = false;
  copy->_IsDirty = false;
  return copy;
}

// --- key map ---------------------------------------------------------------------------

Settings::KeyMap Settings::GetKey(std::string_view keyName) const {
  // An unknown name gives a fresh placeholder map, not an error. The result is a copy, so changing
  // it does not change the settings; ChangeKey exists for that.
  if (!_Keys) return KeyMap::CreateKeyMap();
  for (const KeyMap& k : *_Keys) {
    if (k.Name() == keyName) return k;
  }
  return KeyMap::CreateKeyMap();
}

Settings::KeyMap Settings::GetKey(int keyIndex) const {
  // Only a missing array gives the placeholder here. With an array present, a bad index throws
  // from At, unlike an unknown name in the other overload.
  if (!_Keys) return KeyMap::CreateKeyMap();
  return At(keyIndex);
}

const Settings::KeyMap& Settings::At(int keyIndex) const {
  // Negative values are refused before the cast to size_t below, which would turn them into huge
  // ones. The returned reference lasts until the array is replaced, for example by SetKeys, Load
  // or ValidateKeys.
  if (!_Keys || keyIndex < 0 || keyIndex >= static_cast<int>(_Keys->size())) {
    throw Engine::ArgumentOutOfRangeException("Index was outside the bounds of the array.");
  }
  return (*_Keys)[static_cast<std::size_t>(keyIndex)];
}

const std::vector<Settings::KeyMap>& Settings::GetKeys() const {
  // Only an absent array throws; an empty one is returned as it is.
  if (!_Keys) throw Engine::InvalidOperationException("Keys are invalid");
  return *_Keys;
}

void Settings::ValidateKeys() {
  // The defaults decide which actions exist and in what order, while the stored array only
  // supplies bindings. If it holds "Jump" on another key and an action "Dance", the new key is
  // kept for Jump, Dance is dropped, and the other actions get their defaults.
  std::vector<KeyMap> defaults = CreateInputKeys();
  if (!_Keys || _Keys->empty()) {
    _Keys = std::move(defaults);
  } else {
    // Built in a separate array because the search still reads the old one until the loop ends.
    std::vector<KeyMap> merged;
    merged.reserve(defaults.size());
    for (KeyMap& d : defaults) {
      const auto stored = std::find_if(_Keys->begin(), _Keys->end(), [&](const KeyMap& k) { return k.Name() == d.Name(); });
      merged.push_back(stored != _Keys->end() ? *stored : std::move(d));
    }
    _Keys = std::move(merged);
  }
  // Index equals position from here on, also for entries that were stored with another number.
  // ChangeKey uses it to reach the entry it has to change.
  for (std::size_t i = 0; i < _Keys->size(); ++i) {
    (*_Keys)[i].SetIndex(static_cast<int>(i));
    (*_Keys)[i].SetIsValid(true);
  }
}

bool Settings::ChangeKey(std::string_view keyName, KeyCode key, bool ignoreConflict, Slot slot) {
  // This is a copy, so it serves only to find the index; the change is made on the array element
  // below.
  const KeyMap found = GetKey(keyName);
  if (!found.IsValid() || !_Keys) return false;
  const int index = found.Index();
  // The index is checked again because arrays set by SetKeys or Load carry whatever numbers their
  // entries had before ValidateKeys ran.
  if (index < 0 || index >= static_cast<int>(_Keys->size())) return false;
  KeyMap& target = (*_Keys)[static_cast<std::size_t>(index)];
  switch (slot) {
    case Slot::Primary: target.SetPrimaryKey(key); break;
    case Slot::Secondary: target.SetSecondaryKey(key); break;
    case Slot::Gamepad: target.SetGamepadKey(key); break;
  }
  // With conflicts ignored, the same key may stay bound in several slots and actions.
  if (ignoreConflict) return true;
  // The action's other two slots give the key up.
  if (slot != Slot::Primary && target.PrimaryKey() == key) target.SetPrimaryKey(KeyCodes::None);
  // The slot just set is left out of each test, or it would be cleared again at once.
  if (slot != Slot::Secondary && target.SecondaryKey() == key) target.SetSecondaryKey(KeyCodes::None);
  if (slot != Slot::Gamepad && target.GamepadKey() == key) target.SetGamepadKey(KeyCodes::None);
  // So does every other action.
  for (std::size_t i = 0; i < _Keys->size(); ++i) {
    // The changed action is skipped so that its new binding survives. With the default keys,
    // giving LeftControl to Jump as its primary key clears the secondary slot of Fire1, which
    // keeps Mouse0.
    if (static_cast<int>(i) == index) continue;
    KeyMap& other = (*_Keys)[i];
    if (other.PrimaryKey() == key) other.SetPrimaryKey(KeyCodes::None);
    if (other.SecondaryKey() == key) other.SetSecondaryKey(KeyCodes::None);
    if (other.GamepadKey() == key) other.SetGamepadKey(KeyCodes::None);
  }
  return true;
}

bool Settings::ChangePrimaryKey(std::string_view keyName, KeyCode primaryKey, bool ignoreConflict) {
  return ChangeKey(keyName, primaryKey, ignoreConflict, Slot::Primary);
}

bool Settings::ChangeSecondaryKey(std::string_view keyName, KeyCode secondaryKey, bool ignoreConflict) {
  return ChangeKey(keyName, secondaryKey, ignoreConflict, Slot::Secondary);
}

bool Settings::ChangeGamepadKey(std::string_view keyName, KeyCode gamepadKey, bool ignoreConflict) {
  return ChangeKey(keyName, gamepadKey, ignoreConflict, Slot::Gamepad);
}

bool Settings::IsInState(KeyCode key, KeyState state) {
  switch (state) {
    case KeyState::Held: return Engine::Input::GetKey(key);
    case KeyState::Down: return Engine::Input::GetKeyDown(key);
    case KeyState::Up: return Engine::Input::GetKeyUp(key);
  }
  // Reached only for a state value outside the three named ones.
  return false;
}

bool Settings::Query(const KeyMap& map, KeyState state) {
  for (const KeyCode key : {map.PrimaryKey(), map.SecondaryKey(), map.GamepadKey()}) {
    // One matching slot is enough, and empty slots are never asked of the input system. The slots
    // are judged separately: if LeftControl is held and Mouse0 is then pressed, Fire1 reports Down
    // for that press.
    if (key != KeyCodes::None && IsInState(key, state)) return true;
  }
  return false;
}

void Settings::ResetForTests() {
  // Assigning a new event drops all subscribers, which would otherwise carry over from one test to
  // the next. The platform values are just as shared and are reset with it.
  QualityEvent() = Engine::Event<const Settings*, const Engine::EventArgs&>();
  PlatformQuality::ResetForTests();
}

}  // namespace Tarvo::Framework
