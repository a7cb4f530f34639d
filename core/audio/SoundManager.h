// SoundManager: the scene's player of named one-shot sounds. PlaySound("Win")
// plays the first clip of that name (exact, case-sensitive) at the user's volume
// for Category (through Global) times VolumeScale; with no application root, at
// VolumeScale alone. An unknown name, no manager, no source or no clip plays
// nothing and reports nothing. The newest manager is Instance until it is
// destroyed; it does not survive scene loads by itself.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/audio/SoundCategory.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Tarvo::Framework::Audio {

class SoundManager : public Engine::Component {
 public:
  struct Clip {
    std::string Name;
    std::shared_ptr<Engine::AudioClip> Audio;
  };

  // Settings.
  SoundCategory Category = SoundCategory::FX;
  float VolumeScale = 1.0f;
  std::vector<Clip> Clips;

  static SoundManager* Instance() { return _Instance.Get(); }
  static void PlaySound(std::string_view name);
  static void PlaySound(const std::shared_ptr<Engine::AudioClip>& clip);

  void Play(std::string_view name);
  void Play(const std::shared_ptr<Engine::AudioClip>& clip);
  // The first record of that name, or nullptr.
  const Clip* Find(std::string_view name) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Engine::Ref<Engine::AudioSource> _Audio;
  // Name -> index in Clips, first of a name kept.
  std::map<std::string, std::size_t, std::less<>> _Dictionary;
  static Engine::Ref<SoundManager> _Instance;
};

}  // namespace Tarvo::Framework::Audio
