// MusicBrowser: chooses music files. StartScan() walks the folder trees under Roots
// breadth first on a thread of its own, collects the files matching Filter, reads
// title and artist from each one's ID3v1 tag and hands new entries to the main
// thread, which moves them into a DynamicScrollView once a frame. The list of the
// last scan is cached ("AudioFiles.xml" in the data folder) and shown at creation.
// Threads: the scan thread reads a folder's tags holding no lock, then appends
// to _FileToAdd (and _Files inside it, in that order) and _Logs, each under its
// own lock; the main thread never holds two of those locks.
// Flags are atomics. The scan thread writes the cache once the walk ends. Select,
// Cancel, StopScane and destruction request a stop, honoured before the next
// folder; destruction then waits for the thread (at most the folder in hand),
// since it calls this object's GetTitleAndArtist.
// Paths keep their letter case for reading, storing and selecting; duplicates are
// found without regard to ASCII case. Linked folders inside the walk are not
// followed (a link loop cannot make it endless). The cache is replaced
// atomically and holds the text as it is (the XML writer escapes it). Scan
// failures arrive as warnings after the scan; a damaged cache is logged and the
// list starts empty.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/platform/Directory.h"
#include "ui/browsers/MusicFileList.h"

namespace Engine::UI {
class Image;
class RectTransform;
class Text;
class Toggle;
}  // namespace Engine::UI

namespace Tarvo::Framework::UI {

class DynamicScrollView;
class MusicBrowser;

// A row of the list, on the row template.
class MusicListItem : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::Toggle> Checkmark;
  Engine::Ref<Engine::UI::Text> Title;
  Engine::Ref<Engine::UI::Text> Artist;
  Engine::Ref<Engine::UI::Image> Background;
  Engine::Ref<Engine::UI::RectTransform> RectTransform;
  std::string Path;
  std::shared_ptr<MusicFileData> UserData;
  Engine::Ref<MusicBrowser> Browser;

  bool IsChecked() const;
  void SetIsChecked(bool checked);  // reports to the browser as a click would
  void SetIsCheckedWithoutNotify(bool checked);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::uint64_t _ToggleToken = 0;
};

class MusicBrowser : public Engine::Component {
 public:
  using FileList = MusicFileList;
  using FileData = MusicFileData;
  struct MusicInfo {
    std::string Title, Artist, Album, Year, Comment, Genre;
  };
  struct MusicID3Tag {
    std::array<std::uint8_t, 3> TAGID{};
    std::array<std::uint8_t, 30> Title{};
    std::array<std::uint8_t, 30> Artist{};
    std::array<std::uint8_t, 30> Album{};
    std::array<std::uint8_t, 4> Year{};
    std::array<std::uint8_t, 30> Comment{};
    std::array<std::uint8_t, 1> Genre{};
  };
  // The five levels of the original platform; the scan thread runs at the
  // system's default whatever is chosen.
  enum class ThreadPriority { Lowest = 0, BelowNormal = 1, Normal = 2, AboveNormal = 3, Highest = 4 };

  MusicBrowser();
  ~MusicBrowser() override;

  Engine::Ref<DynamicScrollView> ScrollView;
  Engine::Ref<Engine::SceneObject> Loading;
  std::string Filter = "*.mp3";
  std::vector<std::string> Roots;  // default: the user's music folder
  std::string CacheFileName = "AudioFiles.xml";
  ThreadPriority Priority = ThreadPriority::Normal;
  Engine::Color EvenBackColor{1, 1, 1, 1};
  Engine::Color OddBackColor{1, 1, 1, 1};
  bool UseFileName = true;
  bool Log = true;

  Engine::Event<Engine::Object*, const Engine::EventArgs&> Select;
  Engine::Event<Engine::Object*, const Engine::EventArgs&> Cancel;

  // Nothing while a scan runs.
  void StartScan();
  void StopScane() { _BreakScan = true; }
  bool IsScanning() const { return _IsScaning; }
  // A file of the caller's own; empty names and known paths are ignored.
  void Add(const std::string& fileName);

  const std::string& ItemFilter() const { return _ItemFilter; }
  void SetItemFilter(const std::string& filter);
  std::vector<std::string> SelectedFiles() const { return _SelectedFiles; }
  void SetSelectedFiles(const std::vector<std::string>& files);
  void ItemSelected(const std::shared_ptr<FileData>& userData, bool selected);
  // A copy of the known files, in the order found.
  std::vector<std::shared_ptr<FileData>> Files() const;

  void SelectClick() { OnSelect(); }
  void CancelClick() { OnCancel(); }

  // Runs on the scan thread.
  virtual void GetTitleAndArtist(const std::string& filename, std::string& title, std::string& artist);
  // The ID3v1 fields of a file whose bytes end with `tail` (its last 128 bytes or
  // more); all empty without a "TAG" marker or when shorter than 128 bytes.
  static MusicInfo GetMusicInfo(std::span<const std::uint8_t> tail);
  // True for empty text and text without any letter or digit.
  static bool IsNullOrEmpty(const std::string& str);
  // Tag text: cut at the first NUL, trailing spaces dropped, UTF-8 when valid
  // else code page 1256.
  static std::string DecodeTagText(std::span<const std::uint8_t> bytes);
  std::string CachePath() const;

 protected:
  void OnDestroy() override;
  void Awake() override;
  void Update() override;
  virtual void OnSelect();
  virtual void OnCancel();
  virtual bool IsFileAccepted(const Engine::FileAttributes& att) { return !att.Hidden && !att.System; }

 private:
  void LoadCache();
  // On the scan thread after the walk; the failure's text, empty when written.
  std::string SaveCache();
  void Scan();
  void JoinScan();
  bool IsFileExist(const std::string& fileName);
  // An entry with the file's title and artist (reads its tag; may throw).
  std::shared_ptr<FileData> MakeEntry(const std::string& fileName);
  // Appends it to _Files with the next index; false when its path is known.
  bool Register(const std::shared_ptr<FileData>& entry);
  bool PassesFilter(const FileData& data) const;
  void InitializeRow(Engine::SceneObject& obj, const std::shared_ptr<void>& userData);
  static std::string Fold(const std::string& path);

  std::atomic<bool> _IsScaning{false};
  std::atomic<bool> _BreakScan{false};
  std::atomic<bool> _ScanBegined{false};
  std::atomic<bool> _ScanEnded{false};
  bool _UpdateFilter = false;
  std::thread _Thread;

  mutable std::mutex _FilesLock;
  std::vector<std::shared_ptr<FileData>> _Files;
  std::unordered_set<std::string> _KnownPaths;  // folded paths of _Files
  std::mutex _FileToAddLock;
  std::vector<std::shared_ptr<FileData>> _FileToAdd;
  std::mutex _LogsLock;
  std::vector<std::string> _Logs;
  std::vector<std::string> _SelectedFiles;
  std::string _ItemFilter;
  // What the scan thread reads, copied when it starts.
  std::vector<std::string> _ScanRoots;
  std::string _ScanFilter;
  bool _ScanLog = true;
  std::string _ScanCachePath;
  std::atomic<bool> _Destroying{false};
};

}  // namespace Tarvo::Framework::UI
