/*
 * Turns a sound name into a clip and plays it once on the source beside the manager. The static
 * PlaySound calls go to the current instance and do nothing without one. Names are looked up
 * through an index built in Awake.
 */
#include "core/audio/SoundManager.h"

#include "core/Global.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"

namespace Tarvo::Framework::Audio {

Engine::Ref<SoundManager> SoundManager::_Instance;

void SoundManager::Awake() {
  _Instance = this;
  _Audio = GetComponent<Engine::AudioSource>();
  _Dictionary.clear();
  for (std::size_t i = 0; i < Clips.size(); ++i) _Dictionary.emplace(Clips[i].Name, i);  // first of a name stays
}

void SoundManager::OnDestroy() {
  // A newer manager may have taken the slot by now, and an older one must not clear it.
  if (_Instance.Get() == this) _Instance.Reset();
}

const SoundManager::Clip* SoundManager::Find(std::string_view name) const {
  // Clips is public and can change after Awake, so a stored index counts only while it is in range
  // and still names the right record.
  if (auto it = _Dictionary.find(name); it != _Dictionary.end() && it->second < Clips.size() && Clips[it->second].Name == name) {
    return &Clips[it->second];
  }
  // Clips changed since creation, or never indexed.
  for (const Clip& clip : Clips) {
    if (clip.Name == name) return &clip;
  }
  return nullptr;
}

void SoundManager::Play(std::string_view name) {
  if (const Clip* clip = Find(name)) Play(clip->Audio);
}

void SoundManager::Play(const std::shared_ptr<Engine::AudioClip>& clip) {
  Engine::AudioSource* source = _Audio.Get();
  if (source == nullptr || !clip) return;
  if (Global* root = Global::Instance()) {
    root->PlayOneShot(source, clip, Category, VolumeScale);
    return;
  }
  source->PlayOneShot(clip, VolumeScale);
}

void SoundManager::PlaySound(std::string_view name) {
  if (SoundManager* manager = Instance()) manager->Play(name);
}

void SoundManager::PlaySound(const std::shared_ptr<Engine::AudioClip>& clip) {
  if (SoundManager* manager = Instance()) manager->Play(clip);
}

}  // namespace Tarvo::Framework::Audio
