/*
 * Fills a scrolling list with music files, gathered either from the saved cache or by a background
 * walk of folders. New entries go through Register, which gives them their place in _Files and
 * _KnownPaths, and are then queued in _FileToAdd until Update moves them into the view on the main
 * thread. LoadCache fills the same containers directly, so cached and scanned files reach the
 * screen by one path. The scan works on settings copied by StartScan and reports back through
 * atomic flags that Update consumes. Where _FileToAddLock and _FilesLock are both needed,
 * _FileToAddLock is taken first.
 */
#include "ui/browsers/MusicBrowser.h"

#include <unicode/ucnv.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <deque>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Files.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "io/SaveUtil.h"
#include "io/Utf8.h"
#include "ui/layout/DynamicScrollView.h"

namespace Tarvo::Framework::UI {

using Engine::Directory;

namespace {

constexpr const char* kUnknownTitle = "unknown";
constexpr const char* kUnknownArtist = "unknown artis";

// Bytes outside A-Z stay untouched, so multi-byte UTF-8 sequences survive and the length never
// changes. The result does not depend on the locale, which keeps path keys and title searches
// stable.
std::string AsciiLower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// Moves both ends inward: "  Hi " gives b = 2 and e = 4, hence "Hi". The b < e test comes before
// each read, so blank or empty text ends with b == e and yields an empty string.
std::string Trimmed(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
  return s.substr(b, e - b);
}

std::string FromCodePage1256(std::span<const std::uint8_t> bytes) {
  UErrorCode status = U_ZERO_ERROR;
  // One code page byte becomes at most three UTF-8 bytes, and one more is kept for the terminator:
  // a 30-byte field gets 91 bytes. The resize below cuts the unused rest, as the returned length
  // leaves out the terminator.
  std::string out(bytes.size() * 3 + 1, '\0');
  const int32_t n = ucnv_convert("UTF-8", "windows-1256", out.data(), static_cast<int32_t>(out.size()),
                                 reinterpret_cast<const char*>(bytes.data()), static_cast<int32_t>(bytes.size()),
                                 &status);
  // A failed conversion still gives valid text, made from the raw bytes, so one odd tag does not
  // stop its file from being listed.
  if (U_FAILURE(status)) return IO::Utf8::Repair(std::string(bytes.begin(), bytes.end()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

}  // namespace

// ---- MusicListItem ----

void MusicListItem::Awake() {
  if (Engine::UI::Toggle* t = Checkmark.Get()) {
    // The callback holds a Ref and looks the row up on each change instead of keeping a bare
    // pointer. The browser is looked up at that moment too, because InitializeRow assigns it
    // separately from this subscription.
    _ToggleToken = t->onValueChanged().Add([self = Engine::Ref<MusicListItem>(this)](bool on) {
      MusicListItem* row = self.Get();
      if (row == nullptr) return;
      if (MusicBrowser* b = row->Browser.Get()) b->ItemSelected(row->UserData, on);
    });
  }
}

// Takes back the subscription made in Awake, using the token that Add returned.
void MusicListItem::OnDestroy() {
  if (Engine::UI::Toggle* t = Checkmark.Get()) t->onValueChanged().Remove(_ToggleToken);
}

bool MusicListItem::IsChecked() const {
  Engine::UI::Toggle* t = Checkmark.Get();
  return t != nullptr && t->isOn();
}

void MusicListItem::SetIsChecked(bool checked) {
  if (Engine::UI::Toggle* t = Checkmark.Get()) t->SetIsOn(checked);
}

void MusicListItem::SetIsCheckedWithoutNotify(bool checked) {
  if (Engine::UI::Toggle* t = Checkmark.Get()) t->SetIsOnWithoutNotify(checked);
}

// ---- MusicBrowser: text helpers ----

bool MusicBrowser::IsNullOrEmpty(const std::string& str) {
  std::size_t i = 0;
  while (i < str.size()) {
    UChar32 c = 0;
    const auto* s = reinterpret_cast<const std::uint8_t*>(str.data());
    const auto length = static_cast<int32_t>(str.size());
    auto at = static_cast<int32_t>(i);
    // U8_NEXT moves the position past at least one byte even on malformed input, so the loop ends.
    // It reports such input as a negative value, which the next test skips rather than counting as
    // a letter.
    U8_NEXT(s, at, length, c);
    i = static_cast<std::size_t>(at);
    if (c >= 0 && u_isalnum(c)) return false;
  }
  return true;
}

std::string MusicBrowser::DecodeTagText(std::span<const std::uint8_t> bytes) {
  // Writers pad with NUL or spaces; what follows a NUL is leftover, and NUL
  // cannot be stored in the XML cache.
  std::size_t end = 0;
  while (end < bytes.size() && bytes[end] != 0) ++end;
  while (end > 0 && bytes[end - 1] == ' ') --end;
  const auto field = bytes.first(end);
  std::string text(field.begin(), field.end());
  // Valid UTF-8 is tested first because nearly any byte string can be read as a single-byte code
  // page; the reverse order would garble UTF-8 titles. Pure ASCII passes here unchanged.
  if (IO::Utf8::IsValid(text)) return text;
  return FromCodePage1256(field);
}

MusicBrowser::MusicInfo MusicBrowser::GetMusicInfo(std::span<const std::uint8_t> tail) {
  MusicInfo info;
  if (tail.size() < 128) return info;
  // The block is counted from the end of the bytes, so a longer tail works as well: with 200 bytes
  // given, it starts at byte 72.
  const auto tag = tail.last(128);
  if (!(tag[0] == 'T' && tag[1] == 'A' && tag[2] == 'G')) return info;
  // Offsets into the 128-byte block (the ID3v1 layout).
  info.Title = DecodeTagText(tag.subspan(3, 30));
  info.Artist = DecodeTagText(tag.subspan(33, 30));
  info.Album = DecodeTagText(tag.subspan(63, 30));
  info.Year = DecodeTagText(tag.subspan(93, 4));
  info.Comment = DecodeTagText(tag.subspan(97, 30));
  info.Genre = DecodeTagText(tag.subspan(127, 1));
  // Fields holding only blanks or punctuation become empty here, so "-- !" in a title counts as no
  // title.
  for (std::string* f : {&info.Title, &info.Artist, &info.Album, &info.Year, &info.Comment, &info.Genre}) {
    if (IsNullOrEmpty(*f)) f->clear();
  }
  return info;
}

void MusicBrowser::GetTitleAndArtist(const std::string& filename, std::string& title, std::string& artist) {
  // An empty name or one that is no file is not an error: it gets the two placeholders. Only a
  // file that exists but cannot be read throws, and both Add and Scan catch that.
  if (filename.empty() || !Engine::Files::IsFile(filename)) {
    title = kUnknownTitle;
    artist = kUnknownArtist;
    return;
  }
  title = Directory::FileNameWithoutExtension(filename);
  artist = kUnknownArtist;
  const auto tail = Directory::ReadTail(filename, 128);
  if (!tail) throw std::runtime_error("Could not read the file '" + IO::Utf8::Repair(filename) + "'");
  const MusicInfo info = GetMusicInfo(*tail);
  // With UseFileName set, the artist may fall back as far as the title: a tag with only the title
  // "Rain" gives the artist "Rain". With it unset the same tag keeps the placeholder.
  if (UseFileName) {
    for (const std::string* f : {&info.Artist, &info.Album, &info.Title}) {
      if (!IsNullOrEmpty(*f)) {
        artist = *f;
        break;
      }
    }
  }
  if (!IsNullOrEmpty(info.Title)) title = info.Title;
  // When artist and album are both blank, neither branch runs and the value chosen above stands.
  if (!IsNullOrEmpty(info.Artist)) artist = info.Artist;
  else if (!IsNullOrEmpty(info.Album)) artist = info.Album;
}

std::string MusicBrowser::Fold(const std::string& path) { return AsciiLower(path); }

// ---- life cycle ----

MusicBrowser::MusicBrowser() { Roots.push_back(Directory::MusicFolder()); }

// OnDestroy has normally joined already, and then JoinScan finds nothing to wait for. This covers
// an object destroyed without that call, since destroying a std::thread that is still joinable
// ends the program.
MusicBrowser::~MusicBrowser() {
  _Destroying = true;
  _BreakScan = true;
  JoinScan();
}

void MusicBrowser::JoinScan() {
  if (_Thread.joinable()) _Thread.join();
}

void MusicBrowser::Awake() {
  if (DynamicScrollView* view = ScrollView.Get()) {
    // Set before LoadCache queues entries, so the callback is in place when the view first builds
    // a row.
    view->Initialize = [self = Engine::Ref<MusicBrowser>(this)](Engine::SceneObject& obj, int,
                                                                const UserObject& userData) {
      if (MusicBrowser* b = self.Get()) b->InitializeRow(obj, userData);
    };
  }
  if (Engine::SceneObject* l = Loading.Get()) l->SetActive(false);
  LoadCache();
}

// Both flags are raised before the join: _BreakScan shortens the walk and _Destroying keeps the
// thread from writing the cache. Joining here, while the whole object still exists, lets the scan
// go on calling overridden virtual methods until it ends.
void MusicBrowser::OnDestroy() {
  _Destroying = true;
  _BreakScan = true;
  JoinScan();
}

// Asks the scan to stop but does not wait for it, so listeners may run while the current folder is
// still being finished.
void MusicBrowser::OnSelect() {
  _BreakScan = true;
  Select.Raise(this, Engine::EventArgs::Empty);
}

void MusicBrowser::OnCancel() {
  _BreakScan = true;
  Cancel.Raise(this, Engine::EventArgs::Empty);
}

// ---- cache ----

std::string MusicBrowser::CachePath() const {
  const std::string name = CacheFileName.empty() ? std::string("AudioFiles.xml") : CacheFileName;
  return Directory::Join(Engine::Files::DataFolder(), name);
}

void MusicBrowser::LoadCache() {
  const std::string path = CachePath();
  if (!Engine::Files::IsFile(path)) return;
  {
    std::lock_guard lock(_FileToAddLock);
    _FileToAdd.clear();
  }
  {
    std::lock_guard lock(_FilesLock);
    _Files.clear();
    _KnownPaths.clear();
  }
  if (DynamicScrollView* view = ScrollView.Get()) view->Clear();
  FileList list;
  try {
    IO::SaveUtil::LoadFromXmlFile(list, path);
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("MusicBrowser: the cache could not be read, starting empty: ") + e.what());
    return;
  }
  // Files that no longer exist are dropped and the rest renumbered without gaps: if the second of
  // three is gone, the survivors get indexes 0 and 1. This keeps an index equal to the position in
  // _Files, which Register relies on when it appends.
  std::vector<std::shared_ptr<FileData>> kept;
  for (const auto& entry : list.Files()) {
    if (!entry || !Engine::Files::IsFile(entry->Path())) continue;
    entry->SetIndex(static_cast<std::int32_t>(kept.size()));
    kept.push_back(entry);
  }
  {
    std::lock_guard lock(_FilesLock);
    _Files = kept;
    for (const auto& f : _Files) _KnownPaths.insert(Fold(f->Path()));
  }
  std::lock_guard lock(_FileToAddLock);
  // The entries are only queued here; the next Update puts them into the view.
  _FileToAdd = std::move(kept);
}

// The list is copied under the lock and written after the lock is released, so the main thread
// does not wait on the disk. A scan ended by Select or Cancel is saved too, with the entries found
// so far.
std::string MusicBrowser::SaveCache() {
  FileList list;
  std::vector<std::shared_ptr<FileData>> entries;
  {
    std::lock_guard lock(_FilesLock);
    entries.reserve(_Files.size());
    // Copies, trimmed: the shown entries stay as they are.
    for (const auto& f : _Files) {
      auto copy = FileData::CreateFileData();
      copy->SetIndex(f->Index());
      copy->SetPath(f->Path());
      copy->SetTitle(Trimmed(f->Title()));
      copy->SetArtist(Trimmed(f->Artist()));
      entries.push_back(std::move(copy));
    }
  }
  list.SetFiles(std::move(entries));
  try {
    IO::SaveUtil::SaveToXmlFile(list, _ScanCachePath);
  } catch (const std::exception& e) {
    return std::string("The cache could not be written: ") + e.what();
  }
  return {};
}

// ---- scanning ----

void MusicBrowser::StartScan() {
  if (_IsScaning) return;
  // A finished thread is joined before the next one starts.
  JoinScan();
  // Cleared only after the join. A stop left over from the previous scan would otherwise end the
  // new walk before its first folder.
  _BreakScan = false;
  {
    std::lock_guard lock(_FileToAddLock);
    _FileToAdd.clear();
  }
  {
    std::lock_guard lock(_FilesLock);
    _Files.clear();
    _KnownPaths.clear();
  }
  if (DynamicScrollView* view = ScrollView.Get()) view->Clear();
  _ScanEnded = false;
  _ScanBegined = false;
  // Copied while no scan thread exists, so the caller may change Roots, Filter or Log during the
  // scan without a data race; such changes count from the next scan.
  _ScanRoots = Roots;
  _ScanCachePath = CachePath();
  _ScanFilter = Filter;
  _ScanLog = Log;
  // Counted as running from here, so a second call before the thread starts is ignored.
  _IsScaning = true;
  _Thread = std::thread([this] { Scan(); });
}

void MusicBrowser::Scan() {
  auto log = [this](std::string text) {
    if (!_ScanLog) return;
    std::lock_guard lock(_LogsLock);
    _Logs.push_back(IO::Utf8::Repair(text));
  };
  try {
    // Splits the filter at semicolons and skips empty parts: "*.mp3;*.ogg" is cut at position 5,
    // then read on from 6, giving two patterns. A filter of nothing but semicolons falls back to
    // "*.mp3".
    std::string filter = _ScanFilter.empty() ? std::string("*.mp3") : _ScanFilter;
    std::vector<std::string> patterns;
    std::size_t from = 0;
    for (;;) {
      const std::size_t at = filter.find(';', from);
      std::string p = filter.substr(from, at == std::string::npos ? std::string::npos : at - from);
      if (!p.empty()) patterns.push_back(std::move(p));
      if (at == std::string::npos) break;
      from = at + 1;
    }
    if (patterns.empty()) patterns.push_back("*.mp3");
    _IsScaning = true;
    _ScanBegined = true;

    // Taking folders from the front and adding subfolders at the back makes the walk breadth
    // first. Roots that are not folders are passed over without a log entry.
    std::deque<std::string> queue;
    for (const std::string& root : _ScanRoots) {
      if (Engine::Files::IsDirectory(root)) queue.push_back(root);
    }
    while (!queue.empty() && !_BreakScan) {
      const std::string folder = queue.front();
      queue.pop_front();
      // Subfolders are queued before the result is checked, so those listed ahead of an error are
      // still visited, although the files of this folder are then skipped.
      const auto dirs = Directory::GetDirectories(folder);
      for (const auto& d : dirs.Entries) {
        // Links are not followed: a link to a folder above would walk forever.
        if (!d.Attributes.SymbolicLink) queue.push_back(d.Path);
      }
      if (!dirs.Ok()) {
        log(dirs.Error);
        continue;
      }
      for (const std::string& pattern : patterns) {
        const auto files = Directory::GetFiles(folder, pattern);
        std::string failure = files.Error;
        // Tags are read before the list is locked, so the main thread never waits
        // on a disk read; the check and the append then happen under one lock.
        std::vector<std::shared_ptr<FileData>> found;
        for (const auto& f : files.Entries) {
          // This early check spares reading the tags of known files. It does not settle the
          // matter, since Add may register the same path on the main thread meanwhile; Register
          // decides again under its lock.
          if (!IsFileAccepted(f.Attributes) || IsFileExist(f.Path)) continue;
          try {
            found.push_back(MakeEntry(f.Path));
          } catch (const std::exception& e) {
            failure = e.what();
            // A failed read ends this pattern for the folder. Entries already found are still
            // appended below; then the failure is logged, the remaining patterns are skipped and
            // the walk goes on with the next folder.
            break;
          }
        }
        {
          std::lock_guard lock(_FileToAddLock);
          for (auto& entry : found) {
            if (Register(entry)) _FileToAdd.push_back(std::move(entry));
          }
        }
        if (!failure.empty()) {
          log(failure);
          break;
        }
      }
    }
  } catch (const std::exception& e) {
    log(std::string("The scan failed: ") + e.what());
  }
  // Written here, off the main thread; not once the browser is going away.
  if (!_Destroying) {
    std::string failure = SaveCache();
    if (!failure.empty()) log(failure);
  }
  // Set before _IsScaning falls, so whoever sees IsScanning() return false can count on the next
  // Update handling the end of the scan, unless StartScan runs first and clears the flag.
  _ScanEnded = true;
  _IsScaning = false;
}

bool MusicBrowser::IsFileExist(const std::string& fileName) {
  std::lock_guard lock(_FilesLock);
  return _KnownPaths.contains(Fold(fileName));
}

std::shared_ptr<MusicBrowser::FileData> MusicBrowser::MakeEntry(const std::string& fileName) {
  auto entry = FileData::CreateFileData();
  entry->SetPath(fileName);
  std::string title, artist;
  GetTitleAndArtist(fileName, title, artist);
  entry->SetTitle(std::move(title));
  entry->SetArtist(std::move(artist));
  return entry;
}

// The insert into _KnownPaths is both test and claim, so of two threads bringing the same path
// only one succeeds. It locks _FilesLock itself, and the mutex is not recursive, so a caller must
// not hold that lock.
bool MusicBrowser::Register(const std::shared_ptr<FileData>& entry) {
  std::lock_guard lock(_FilesLock);
  if (!_KnownPaths.insert(Fold(entry->Path())).second) return false;
  entry->SetIndex(static_cast<std::int32_t>(_Files.size()));
  _Files.push_back(entry);
  return true;
}

// The tag is read with no lock held, on the calling thread. Queueing and registering then share
// one hold of _FileToAddLock, as in Scan, so the queue keeps the order of _Files.
void MusicBrowser::Add(const std::string& fileName) {
  if (fileName.empty() || IsFileExist(fileName)) return;
  std::shared_ptr<FileData> entry;
  try {
    entry = MakeEntry(fileName);
  } catch (const std::exception& e) {
    Engine::Log::Warning(std::string("MusicBrowser: ") + e.what());
    return;
  }
  std::lock_guard lock(_FileToAddLock);
  if (Register(entry)) _FileToAdd.push_back(std::move(entry));
}

std::vector<std::shared_ptr<MusicBrowser::FileData>> MusicBrowser::Files() const {
  std::lock_guard lock(_FilesLock);
  return _Files;
}

// ---- main thread ----

bool MusicBrowser::PassesFilter(const FileData& data) const {
  if (_ItemFilter.empty() || data.Title().empty()) return true;
  return AsciiLower(data.Title()).find(_ItemFilter) != std::string::npos;
}

void MusicBrowser::Update() {
  // exchange reads and clears the flag in one step, so each signal is handled once. Begin is
  // tested before end: a scan that fits between two frames shows Loading and hides it again in the
  // same call.
  if (_ScanBegined.exchange(false)) {
    if (Engine::SceneObject* l = Loading.Get()) l->SetActive(true);
  }
  if (_ScanEnded.exchange(false)) {
    if (Engine::SceneObject* l = Loading.Get()) l->SetActive(false);
    // The thread has only its last store left once _ScanEnded is set, so this wait is short.
    // Everything it found is queued by then and is picked up below in this same frame.
    JoinScan();
    std::vector<std::string> logs;
    {
      std::lock_guard lock(_LogsLock);
      logs.swap(_Logs);
    }
    for (const std::string& text : logs) Engine::Log::Warning(text);
  }
  DynamicScrollView* view = ScrollView.Get();
  {
    std::vector<std::shared_ptr<FileData>> arrived;
    {
      std::lock_guard lock(_FileToAddLock);
      // Swapping empties the queue under a brief lock, and the slower view work follows without
      // it. Without a view the entries leave the queue but stay in _Files.
      arrived.swap(_FileToAdd);
    }
    if (view != nullptr) {
      for (const auto& entry : arrived) {
        if (PassesFilter(*entry)) view->Add(entry);
      }
    }
  }
  if (_UpdateFilter) {
    _UpdateFilter = false;
    if (view == nullptr) return;
    std::lock_guard lock(_FilesLock);
    // Rows that still pass keep their place, while returning ones are added anew. Contains keeps
    // an entry already shown from being added twice, including those that arrived just above.
    for (const auto& entry : _Files) {
      if (!PassesFilter(*entry)) view->Remove(entry);
      else if (!view->Contains(entry)) view->Add(entry);
    }
  }
}

void MusicBrowser::SetItemFilter(const std::string& filter) {
  const std::string lowered = AsciiLower(filter);
  if (lowered == _ItemFilter) return;
  // Only marks the change; the rows are adjusted in the next Update, so several calls within a
  // frame cost one pass.
  _ItemFilter = lowered;
  _UpdateFilter = true;
}

void MusicBrowser::InitializeRow(Engine::SceneObject& obj, const std::shared_ptr<void>& userData) {
  MusicListItem* row = obj.GetComponent<MusicListItem>();
  if (row == nullptr) return;
  // Only FileData entries are ever put into the list.
  auto data = std::static_pointer_cast<FileData>(userData);
  if (!data) return;
  row->Browser = Engine::Ref<MusicBrowser>(this);
  row->UserData = data;
  row->Path = data->Path();
  if (Engine::UI::Text* t = row->Title.Get()) t->SetText(IO::Utf8::Repair(data->Title()));
  if (Engine::UI::Text* t = row->Artist.Get()) t->SetText(IO::Utf8::Repair(data->Artist()));
  if (Engine::UI::Image* b = row->Background.Get()) {
    int place = -1;
    {
      std::lock_guard lock(_FilesLock);
      auto it = std::find(_Files.begin(), _Files.end(), data);
      if (it != _Files.end()) place = static_cast<int>(it - _Files.begin());
    }
    // The shade follows the position in _Files, not in the filtered view, so filtering can put two
    // rows of one shade together. The place >= 0 test is needed because -1 % 2 is -1, which would
    // count as odd; an unknown entry gets the even colour.
    b->SetColor(place % 2 != 0 && place >= 0 ? OddBackColor : EvenBackColor);
  }
  // Set without notifying, as showing a row must not feed back into ItemSelected and alter the
  // selection it reflects.
  row->SetIsCheckedWithoutNotify(std::find(_SelectedFiles.begin(), _SelectedFiles.end(), data->Path()) !=
                                 _SelectedFiles.end());
}

// Paths are compared exactly, letter case included, and kept in the order they were ticked.
// Repeated reports of the same state change nothing.
void MusicBrowser::ItemSelected(const std::shared_ptr<FileData>& userData, bool selected) {
  if (!userData) return;
  auto it = std::find(_SelectedFiles.begin(), _SelectedFiles.end(), userData->Path());
  if (selected) {
    if (it == _SelectedFiles.end()) _SelectedFiles.push_back(userData->Path());
  } else if (it != _SelectedFiles.end()) {
    _SelectedFiles.erase(it);
  }
}

// Replaces the whole selection, and paths that are not in the list are kept as well. Existing rows
// are updated here; a row set up later reads the selection in InitializeRow.
void MusicBrowser::SetSelectedFiles(const std::vector<std::string>& files) {
  _SelectedFiles = files;
  DynamicScrollView* view = ScrollView.Get();
  if (view == nullptr) return;
  for (Engine::SceneObject* obj : view->Items()) {
    if (obj == nullptr) continue;
    if (MusicListItem* row = obj->GetComponent<MusicListItem>()) {
      row->SetIsCheckedWithoutNotify(std::find(_SelectedFiles.begin(), _SelectedFiles.end(), row->Path) !=
                                     _SelectedFiles.end());
    }
  }
}

}  // namespace Tarvo::Framework::UI
