// The user-settings record: audio volumes and switches, renderer quality
// choices, screen resolution, mouse and key input (Keys, an array of KeyMap),
// the language and spare values for the application. Global creates one,
// applies the defaults (SetDefault), loads the stored values over them and
// saves it as XML when IsDirty reads true.
//
// Dirty rules: enumeration-typed fields (QualityLevel, Language, SpeakerMode,
// AnisotropicFiltering, AntiAliasing, SkinWeights, Shadows, ShadowCascades,
// ShadowProjection, VSyncCount) mark the record dirty on every set; the others
// only when the value changes. IsDirty also reads the key maps' flags.
//
// Stored forms: one XML child per field under its short name ("MSV"; on
// reading the long name "MasterVolume" is accepted too), and the binary form
// with the same fields in the same order (the table in Settings.cpp). Loading
// stores values directly (no dirty marking) and clears the own flag; a child
// whose value does not read as its field's type keeps the field as it was, and
// one warning names every such child. A binary form that ends early throws the
// binary reader's error, after the fields read before it were stored.
//
// Key queries read Engine::Input; key codes are in the platform numbering of
// KeyMap.h (a code the input does not know never reports). Audio output and
// renderer quality values go to PlatformQuality.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/audio/SoundCategory.h"
#include "core/localization/Language.h"
#include "core/settings/SettingsKeyMap.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "io/IStreamable.h"

namespace Tarvo::Framework {

enum class QualityLevel : int { VeryLow = 0, Low = 1, Medium = 2, VeryGood = 3, Fantastic = 4 };

// A screen resolution (width and height in pixels, refresh rate in Hz).
struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 0;
};

class Settings : public IO::ISavable {
 public:
  using KeyMap = SettingsKeyMap;
  enum class AntiAliasingValues : int { None = 0, TwoXSampling = 2, FourXSampling = 4, EightXSampling = 8 };
  enum class ShadowCascadesValues : int { None = 0, TowCascades = 2, FourCascades = 4 };
  enum class VSyncCountValues : int { DoNotSync = 0, EveryVBlank = 1, EverySecondVBlank = 2 };
  enum class KeyState { Held, Down, Up };

  Settings() = default;
  Settings(const Settings&) = default;  // every field, switches and flag included; see CloneCopy
  ~Settings() override = default;
  // A new record without defaults.
  static std::unique_ptr<Settings> CreateSettings() { return std::make_unique<Settings>(); }

  // --- fields, in stored order --------------------------------------------------
  bool Subtitle() const { return _Subtitle; }
  void SetSubtitle(bool v) { SetChanged(_Subtitle, v); }
  bool Mute() const { return _Mute; }
  void SetMute(bool v) { SetChanged(_Mute, v); }
  float FxVolume() const { return _FxVolume; }
  void SetFxVolume(float v) { SetChanged(_FxVolume, v); }
  float VoiceVolume() const { return _VoiceVolume; }
  void SetVoiceVolume(float v) { SetChanged(_VoiceVolume, v); }
  float MusicVolume() const { return _MusicVolume; }
  void SetMusicVolume(float v) { SetChanged(_MusicVolume, v); }
  float CinematicVolume() const { return _CinematicVolume; }
  void SetCinematicVolume(float v) { SetChanged(_CinematicVolume, v); }
  float MasterVolume() const { return _MasterVolume; }
  void SetMasterVolume(float v) { SetChanged(_MasterVolume, v); }
  int SpeakerMode() const { return _SpeakerMode; }  // 0 raw, 1 mono, 2 stereo, 3 quad, 4 surround, 5 5.1, 6 7.1, 7 pro-logic
  void SetSpeakerMode(int v) { SetAlways(_SpeakerMode, v); }
  int OutputSampleRate() const { return _OutputSampleRate; }
  void SetOutputSampleRate(int v) { SetChanged(_OutputSampleRate, v); }
  int AnisotropicFiltering() const { return _AnisotropicFiltering; }  // 0 disable, 1 enable, 2 force enable
  void SetAnisotropicFiltering(int v) { SetAlways(_AnisotropicFiltering, v); }
  AntiAliasingValues AntiAliasing() const { return static_cast<AntiAliasingValues>(_AntiAliasing); }
  void SetAntiAliasing(AntiAliasingValues v) { SetAlways(_AntiAliasing, static_cast<int>(v)); }
  int SkinWeights() const { return _SkinWeights; }  // bones per vertex: 1, 2, 4, 255
  void SetSkinWeights(int v) { SetAlways(_SkinWeights, v); }
  float LodBias() const { return _LodBias; }
  void SetLodBias(float v) { SetChanged(_LodBias, v); }
  int MasterTextureLimit() const { return _MasterTextureLimit; }
  void SetMasterTextureLimit(int v) { SetChanged(_MasterTextureLimit, v); }
  int MaximumLODLevel() const { return _MaximumLODLevel; }
  void SetMaximumLODLevel(int v) { SetChanged(_MaximumLODLevel, v); }
  int MaxQueuedFrames() const { return _MaxQueuedFrames; }
  void SetMaxQueuedFrames(int v) { SetChanged(_MaxQueuedFrames, v); }
  int ParticleRaycastBudget() const { return _ParticleRaycastBudget; }
  void SetParticleRaycastBudget(int v) { SetChanged(_ParticleRaycastBudget, v); }
  int PixelLightCount() const { return _PixelLightCount; }
  void SetPixelLightCount(int v) { SetChanged(_PixelLightCount, v); }
  int Shadows() const { return _Shadows; }  // 0 disable, 1 hard only, 2 all
  void SetShadows(int v) { SetAlways(_Shadows, v); }
  ShadowCascadesValues ShadowCascades() const { return static_cast<ShadowCascadesValues>(_ShadowCascades); }
  void SetShadowCascades(ShadowCascadesValues v) { SetAlways(_ShadowCascades, static_cast<int>(v)); }
  float ShadowDistance() const { return _ShadowDistance; }
  void SetShadowDistance(float v) { SetChanged(_ShadowDistance, v); }
  int ShadowProjection() const { return _ShadowProjection; }  // 0 close fit, 1 stable fit
  void SetShadowProjection(int v) { SetAlways(_ShadowProjection, v); }
  bool SoftVegetation() const { return _SoftVegetation; }
  void SetSoftVegetation(bool v) { SetChanged(_SoftVegetation, v); }
  VSyncCountValues VSyncCount() const { return static_cast<VSyncCountValues>(_VSyncCount); }
  void SetVSyncCount(VSyncCountValues v) { SetAlways(_VSyncCount, static_cast<int>(v)); }
  bool Bloom() const { return _Bloom; }
  void SetBloom(bool v) { SetChanged(_Bloom, v); }
  bool DynamicShadow() const { return _DynamicShadow; }
  void SetDynamicShadow(bool v) { SetChanged(_DynamicShadow, v); }
  bool RadialBlur() const { return _RadialBlur; }
  void SetRadialBlur(bool v) { SetChanged(_RadialBlur, v); }
  bool HDR() const { return _HDR; }
  void SetHDR(bool v) { SetChanged(_HDR, v); }
  bool AmbientOcclusion() const { return _AmbientOcclusion; }
  void SetAmbientOcclusion(bool v) { SetChanged(_AmbientOcclusion, v); }
  int PostprocessQuality() const { return _PostprocessQuality; }
  void SetPostprocessQuality(int v) { SetChanged(_PostprocessQuality, v); }
  int ResolutionWidth() const { return _ResolutionWidth; }
  void SetResolutionWidth(int v) { SetChanged(_ResolutionWidth, v); }
  int ResolutionHeight() const { return _ResolutionHeight; }
  void SetResolutionHeight(int v) { SetChanged(_ResolutionHeight, v); }
  int RefreshRate() const { return _RefreshRate; }
  void SetRefreshRate(int v) { SetChanged(_RefreshRate, v); }
  bool FullScreen() const { return _FullScreen; }
  void SetFullScreen(bool v) { SetChanged(_FullScreen, v); }
  Tarvo::Framework::QualityLevel QualityLevel() const { return static_cast<Tarvo::Framework::QualityLevel>(_QualityLevel); }
  void SetQualityLevel(Tarvo::Framework::QualityLevel v) { SetAlways(_QualityLevel, static_cast<int>(v)); }
  float ScreenQuality() const { return _ScreenQuality; }  // render-scale factor 0..1
  void SetScreenQuality(float v) { SetChanged(_ScreenQuality, v); }
  bool InvertMouseX() const { return _InvertMouseX; }
  void SetInvertMouseX(bool v) { SetChanged(_InvertMouseX, v); }
  bool InvertMouseY() const { return _InvertMouseY; }
  void SetInvertMouseY(bool v) { SetChanged(_InvertMouseY, v); }
  Engine::Vector2 MouseSensitivity() const { return _MouseSensitivity; }
  // Ignored unless the squared distance to the current value is at least 9.99999944e-11.
  void SetMouseSensitivity(Engine::Vector2 v);
  bool ToggleCrouch() const { return _ToggleCrouch; }
  void SetToggleCrouch(bool v) { SetChanged(_ToggleCrouch, v); }
  bool ToggleRun() const { return _ToggleRun; }
  void SetToggleRun(bool v) { SetChanged(_ToggleRun, v); }
  bool ToggleAim() const { return _ToggleAim; }
  void SetToggleAim(bool v) { SetChanged(_ToggleAim, v); }
  bool Vibration() const { return _Vibration; }
  void SetVibration(bool v) { SetChanged(_Vibration, v); }
  // Absent (nullopt) until the input defaults or a load set it.
  const std::optional<std::vector<KeyMap>>& Keys() const { return _Keys; }
  void SetKeys(std::optional<std::vector<KeyMap>> keys);
  bool ExtraBool1() const { return _ExtraBool[0]; }
  void SetExtraBool1(bool v) { SetChanged(_ExtraBool[0], v); }
  bool ExtraBool2() const { return _ExtraBool[1]; }
  void SetExtraBool2(bool v) { SetChanged(_ExtraBool[1], v); }
  bool ExtraBool3() const { return _ExtraBool[2]; }
  void SetExtraBool3(bool v) { SetChanged(_ExtraBool[2], v); }
  bool ExtraBool4() const { return _ExtraBool[3]; }
  void SetExtraBool4(bool v) { SetChanged(_ExtraBool[3], v); }
  bool ExtraBool5() const { return _ExtraBool[4]; }
  void SetExtraBool5(bool v) { SetChanged(_ExtraBool[4], v); }
  int ExtraInt1() const { return _ExtraInt[0]; }
  void SetExtraInt1(int v) { SetChanged(_ExtraInt[0], v); }
  int ExtraInt2() const { return _ExtraInt[1]; }
  void SetExtraInt2(int v) { SetChanged(_ExtraInt[1], v); }
  int ExtraInt3() const { return _ExtraInt[2]; }
  void SetExtraInt3(int v) { SetChanged(_ExtraInt[2], v); }
  float ExtraFloat1() const { return _ExtraFloat[0]; }
  void SetExtraFloat1(float v) { SetChanged(_ExtraFloat[0], v); }
  float ExtraFloat2() const { return _ExtraFloat[1]; }
  void SetExtraFloat2(float v) { SetChanged(_ExtraFloat[1], v); }
  float ExtraFloat3() const { return _ExtraFloat[2]; }
  void SetExtraFloat3(float v) { SetChanged(_ExtraFloat[2], v); }
  LocalizationLanguage Language() const { return static_cast<LocalizationLanguage>(_Language); }
  void SetLanguage(LocalizationLanguage v) { SetAlways(_Language, static_cast<int>(v)); }
  bool SmoothVolume() const { return _SmoothVolume; }
  void SetSmoothVolume(bool v) { SetChanged(_SmoothVolume, v); }
  int TargetFPS() const { return _TargetFPS; }  // -1: the platform's default
  void SetTargetFPS(int v) { SetChanged(_TargetFPS, v); }
  int ShaderMaximumLOD() const { return _ShaderMaximumLOD; }
  void SetShaderMaximumLOD(int v) { SetChanged(_ShaderMaximumLOD, v); }

  Tarvo::Framework::Resolution Resolution() const { return {_ResolutionWidth, _ResolutionHeight, _RefreshRate}; }
  void SetResolution(const Tarvo::Framework::Resolution& r);

  // Which stored quality values ApplyQualitySettings pushes; neither saved nor cloned.
  bool OverrideAnisotropicFiltering = false;
  bool OverrideAntiAliasing = false;
  bool OverrideSkinWeights = false;
  bool OverrideLodBias = false;
  bool OverrideMasterTextureLimit = false;
  bool OverrideMaximumLODLevel = false;
  bool OverrideMaxQueuedFrames = false;
  bool OverrideParticleRaycastBudget = false;
  bool OverridePixelLightCount = false;
  bool OverrideShadows = false;
  bool OverrideShadowCascades = false;
  bool OverrideShadowDistance = false;
  bool OverrideShadowProjection = false;
  bool OverrideSoftVegetation = false;
  bool OverrideVSyncCount = false;

  // --- volume and defaults --------------------------------------------------------
  // 0 when muted; else the category's volume times MasterVolume (None and values
  // outside the list: MasterVolume alone), smoothed to 3t^2 - 2t^3 of the value
  // clamped to [0, 1] when SmoothVolume is set.
  float GetVolume(Audio::SoundCategory category) const;

  // Audio, then input, then quality defaults; the record is dirty afterwards.
  void SetDefault();
  virtual void SetDefaultAudioSettings();
  virtual void SetDefaultQualitySettings();
  virtual void SetDefaultInputSettings();
  // The default bindings: ten actions (Horizontal+ a, Horizontal- d, Vertical+ w,
  // Vertical- s, Fire1-3 mouse 0-2 with left control, alt, command, Jump space,
  // Action e, Crouch c), each dirty, Index 0, not valid.
  virtual std::vector<KeyMap> CreateInputKeys() const;

  // --- platform values ------------------------------------------------------------
  void ApplyAudioSettings();
  void ReloadAudioSettings();
  void ApplyQualitySettings(bool applyExpensiveChanges);
  void ReloadQualitySettings();
  static Engine::Event<const Settings*, const Engine::EventArgs&>& QualityChanged();
  static void RaiseQualityChanged(const Settings* sender);

  // --- dirty tracking and stored forms -----------------------------------------
  bool IsDirty() const override;
  void SetIsDirty(bool dirty) { _IsDirty = dirty; }
  void SetDirty() override { _IsDirty = true; }
  void ClearDirty() override { _IsDirty = false; }
  void ClearDirtyAll() override;
  void Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const override;
  void Save(IO::BinarySaveStream& stream) const override;
  void Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) override;
  void Load(IO::BinaryLoadStream& stream) override;
  // Every stored field copied (key maps as copies); override switches off; not dirty.
  std::unique_ptr<Settings> CloneCopy() const;
  std::unique_ptr<Settings> Clone() const { return CloneCopy(); }

  // --- key map (the bindings of named actions) ------------------------------------
  // A copy of the first key map named keyName (exact); an all-zero one when none.
  KeyMap GetKey(std::string_view keyName) const;
  // A copy of Keys[keyIndex]; all-zero when Keys is absent. Outside the array:
  // ArgumentOutOfRangeException.
  KeyMap GetKey(int keyIndex) const;
  int KeyCount() const { return _Keys ? static_cast<int>(_Keys->size()) : 0; }
  // InvalidOperationException "Keys are invalid" when Keys is absent.
  const std::vector<KeyMap>& GetKeys() const;
  // The stored bindings merged with CreateInputKeys(): default actions in default
  // order, stored keys kept, unknown actions dropped; every map indexed and valid.
  void ValidateKeys();
  // Rebinds an action (false when it is not there or not valid); unless
  // ignoreConflict, the new key is taken away from the action's other slots and
  // from every other action.
  bool ChangePrimaryKey(std::string_view keyName, KeyCode primaryKey, bool ignoreConflict);
  bool ChangeSecondaryKey(std::string_view keyName, KeyCode secondaryKey, bool ignoreConflict);
  bool ChangeGamepadKey(std::string_view keyName, KeyCode gamepadKey, bool ignoreConflict);
  bool IsKey(std::string_view keyName) const { return Query(GetKey(keyName), KeyState::Held); }
  bool IsKey(int keyIndex) const { return Query(At(keyIndex), KeyState::Held); }
  bool IsKey(const KeyMap& map) const { return Query(map, KeyState::Held); }
  bool IsKeyDown(std::string_view keyName) const { return Query(GetKey(keyName), KeyState::Down); }
  bool IsKeyDown(int keyIndex) const { return Query(At(keyIndex), KeyState::Down); }
  bool IsKeyDown(const KeyMap& map) const { return Query(map, KeyState::Down); }
  bool IsKeyUp(std::string_view keyName) const { return Query(GetKey(keyName), KeyState::Up); }
  bool IsKeyUp(int keyIndex) const { return Query(At(keyIndex), KeyState::Up); }
  bool IsKeyUp(const KeyMap& map) const { return Query(map, KeyState::Up); }

  // Whether the platform input reports the key in that state this frame.
  static bool IsInState(KeyCode key, KeyState state);
  static void ResetForTests();

 private:
  struct Field;
  static const std::vector<Field>& Fields();

  template <class T>
  void SetChanged(T& field, T value) {
    if (field == value) return;
    field = value;
    _IsDirty = true;
  }
  void SetAlways(int& field, int value) {
    field = value;
    _IsDirty = true;
  }
  enum class Slot { Primary, Secondary, Gamepad };
  bool ChangeKey(std::string_view keyName, KeyCode key, bool ignoreConflict, Slot slot);
  const KeyMap& At(int keyIndex) const;
  static bool Query(const KeyMap& map, KeyState state);

  bool _IsDirty = false;
  bool _Subtitle = false;
  bool _Mute = false;
  float _FxVolume = 0;
  float _VoiceVolume = 0;
  float _MusicVolume = 0;
  float _CinematicVolume = 0;
  float _MasterVolume = 0;
  int _SpeakerMode = 0;
  int _OutputSampleRate = 0;
  int _AnisotropicFiltering = 0;
  int _AntiAliasing = 0;
  int _SkinWeights = 0;
  float _LodBias = 0;
  int _MasterTextureLimit = 0;
  int _MaximumLODLevel = 0;
  int _MaxQueuedFrames = 0;
  int _ParticleRaycastBudget = 0;
  int _PixelLightCount = 0;
  int _Shadows = 0;
  int _ShadowCascades = 0;
  float _ShadowDistance = 0;
  int _ShadowProjection = 0;
  bool _SoftVegetation = false;
  int _VSyncCount = 0;
  bool _Bloom = false;
  bool _DynamicShadow = false;
  bool _RadialBlur = false;
  bool _HDR = false;
  bool _AmbientOcclusion = false;
  int _PostprocessQuality = 0;
  int _ResolutionWidth = 0;
  int _ResolutionHeight = 0;
  int _RefreshRate = 0;
  bool _FullScreen = false;
  int _QualityLevel = 0;
  float _ScreenQuality = 0;
  bool _InvertMouseX = false;
  bool _InvertMouseY = false;
  Engine::Vector2 _MouseSensitivity;
  bool _ToggleCrouch = false;
  bool _ToggleRun = false;
  bool _ToggleAim = false;
  bool _Vibration = false;
  std::optional<std::vector<KeyMap>> _Keys;
  bool _ExtraBool[5] = {};
  int _ExtraInt[3] = {};
  float _ExtraFloat[3] = {};
  int _Language = 0;
  bool _SmoothVolume = false;
  int _TargetFPS = 0;
  int _ShaderMaximumLOD = 0;
};

}  // namespace Tarvo::Framework
