/*
 * Lists a folder as rows of a scroll view and lets the user walk through folders and tick files.
 * SetCurrentDirectory refills _Items and the scroll view in step, so a scroll index is also an
 * index into _Items, and then rebuilds the path buttons. The view calls Initialize to fill a row
 * from its entry; the row sends clicks and ticks back to the browser. A folder change does not
 * touch _SelectedFiles, which is where rows get their check marks from.
 */
#include "ui/browsers/FileBrowser.h"

#include <algorithm>

#include "base/helpers/Utility.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "io/Utf8.h"
#include "ui/layout/DynamicScrollView.h"

namespace Tarvo::Framework::UI {

using Engine::Directory;

// ---- BrowserListItem ----

void BrowserListItem::Awake() {
  if (Engine::UI::Toggle* t = Checkmark.Get()) {
    // The handler holds a Ref and tests it at the call, so a call after the row is gone does
    // nothing. OnDestroy needs the token to take the handler off again.
    _ToggleToken = t->onValueChanged().Add([self = Engine::Ref<BrowserListItem>(this)](bool on) {
      if (BrowserListItem* row = self.Get()) row->CheckChanged(on);
    });
  }
}

void BrowserListItem::OnDestroy() {
  if (Engine::UI::Toggle* t = Checkmark.Get()) t->onValueChanged().Remove(_ToggleToken);
}

void BrowserListItem::SetIsDirectory(bool directory) {
  _IsDirectory = directory;
  if (Engine::UI::Toggle* t = Checkmark.Get()) t->gameObject().SetActive(!directory);
}

bool BrowserListItem::IsChecked() const {
  Engine::UI::Toggle* t = Checkmark.Get();
  return t != nullptr && t->isOn();
}

void BrowserListItem::SetIsChecked(bool checked) {
  Engine::UI::Toggle* t = Checkmark.Get();
  if (t == nullptr) return;
  // SetIsOn raises the toggle's change event; the flag makes CheckChanged drop it, so a check set
  // by code is not taken for a user's choice.
  _IgnoreChange = true;
  t->SetIsOn(checked);
  _IgnoreChange = false;
}

std::string BrowserListItem::Title() const {
  Engine::UI::Text* t = Text.Get();
  return t != nullptr ? t->text() : std::string();
}

void BrowserListItem::SetTitle(const std::string& title) {
  if (Engine::UI::Text* t = Text.Get()) t->SetText(title);
}

std::shared_ptr<Engine::UI::Sprite> BrowserListItem::Icon() const {
  Engine::UI::Image* i = ImageIcon.Get();
  return i != nullptr ? i->sprite() : nullptr;
}

void BrowserListItem::SetIcon(std::shared_ptr<Engine::UI::Sprite> icon) {
  if (Engine::UI::Image* i = ImageIcon.Get()) i->SetSprite(std::move(icon));
}

void BrowserListItem::Click() {
  if (FileBrowser* b = _Browser.Get()) b->ListItemClick(*this);
}

void BrowserListItem::CheckChanged(bool /*on*/) {
  if (_IgnoreChange || _IsDirectory) return;
  if (FileBrowser* b = _Browser.Get()) b->ListItemSelected(*this);
}

// ---- BrowserPathItem ----

std::string BrowserPathItem::Path() const {
  Engine::UI::Text* t = Text.Get();
  return t != nullptr ? t->text() : std::string();
}

void BrowserPathItem::SetPath(const std::string& path) {
  // After the repair the label may differ from the real bytes, so navigation goes by Index and not
  // by this text.
  if (Engine::UI::Text* t = Text.Get()) t->SetText(IO::Utf8::Repair(path));
}

void BrowserPathItem::SetIndex(int index) {
  _Index = index;
  if (Engine::UI::Image* b = Background.Get()) b->SetColor(index % 2 != 0 ? OddBackColor : EvenBackColor);
}

void BrowserPathItem::Click() {
  if (FileBrowser* b = _Browser.Get()) b->PathButtonClick(*this);
}

// ---- FileBrowser ----

void FileBrowser::Awake() {
  DynamicBehaviour::Awake();
  if (DynamicScrollView* view = ScrollView.Get()) {
    // Hooked up once, here: ScrollView must be set before Awake, or this browser fills no rows.
    view->Initialize = [self = Engine::Ref<FileBrowser>(this)](Engine::SceneObject& obj, int index,
                                                               const UserObject& userData) {
      if (FileBrowser* b = self.Get()) b->Initialize(obj, index, userData);
    };
  }
}

void FileBrowser::SetCurrentDirectory(const std::string& directory) {
  _CurrentDirectory = directory;
  ReadDirectoryContents();
}

void FileBrowser::AddEntry(bool directory, const std::string& path) {
  // Stored before the view hears of it, because Initialize looks the entry up by index and ignores
  // the user data.
  _Items.push_back({directory, path});
  if (DynamicScrollView* view = ScrollView.Get()) view->Add(std::make_shared<std::string>(path));
}

void FileBrowser::ReadDirectoryContents() {
  _Items.clear();
  if (DynamicScrollView* view = ScrollView.Get()) view->Clear();
  if (_CurrentDirectory.empty()) return;

  _CurrentDirectoryParts.clear();
  // Splitting "/" would give two empty parts and so two buttons; the root gets one. Elsewhere
  // "/a/b" gives "", "a" and "b".
  if (_CurrentDirectory == "/") {
    _CurrentDirectoryParts.emplace_back();
  } else {
    std::size_t from = 0;
    for (;;) {
      const std::size_t at = _CurrentDirectory.find(Directory::Separator, from);
      // At the last part "at" is npos and the count is huge, which substr cuts to the end of the
      // string. "from" is at most the length, so substr does not throw.
      _CurrentDirectoryParts.push_back(_CurrentDirectory.substr(from, at - from));
      if (at == std::string::npos) break;
      from = at + 1;
    }
  }

  // Read in stages; the first failure ends the reading and keeps what came before.
  auto failed = [](const Engine::DirectoryListing& listing) {
    if (listing.Ok()) return false;
    Engine::Log::Error("FileBrowser: " + IO::Utf8::Repair(listing.Error));
    return true;
  };
  bool stop = false;
  const auto dirs = Directory::GetDirectories(_CurrentDirectory, "*.*");
  for (const auto& e : dirs.Entries) {
    if (IsDirectoryAccepted(e.Attributes)) AddEntry(true, e.Path);
  }
  // Tested after the entries are added, so a partial listing stays; a failure here also skips the
  // file patterns.
  stop = failed(dirs);
  // Written back to the public field, so the replacement lasts beyond this call.
  if (Filter.empty()) Filter = "*.*";
  std::size_t from = 0;
  while (!stop) {
    // For "*.jpg;*.png" the first ';' is at 5, giving "*.jpg", and the next search starts at 6.
    // Empty patterns, as in "a;;b", are skipped.
    const std::size_t at = Filter.find(';', from);
    const std::string pattern = Filter.substr(from, at == std::string::npos ? std::string::npos : at - from);
    if (!pattern.empty()) {
      const auto files = Directory::GetFiles(_CurrentDirectory, pattern);
      for (const auto& e : files.Entries) {
        if (IsFileAccepted(e.Attributes)) AddEntry(false, e.Path);
      }
      stop = failed(files);
    }
    if (at == std::string::npos) break;
    from = at + 1;
  }
  ReBuildDirectoryParts();
}

void FileBrowser::ReBuildDirectoryParts() {
  Engine::UI::RectTransform* content = PathContent.Get();
  if (content == nullptr) return;
  Utility::DestroyChildren(content->gameObject());
  for (std::size_t i = 0; i < _CurrentDirectoryParts.size(); ++i) {
    Engine::Ref<Engine::SceneObject> made = Engine::Templates::Instantiate(PathItemPrefab, nullptr);
    Engine::SceneObject* obj = made.Get();
    if (obj == nullptr) continue;
    if (BrowserPathItem* item = obj->GetComponent<BrowserPathItem>()) {
      item->SetBrowser(this);
      // The index is that of the path part, not a count of buttons made, so a skipped button does
      // not shift the others.
      item->SetIndex(static_cast<int>(i));
      item->SetPath(_CurrentDirectoryParts[i]);
    }
    obj->SetParent(&content->gameObject(), false);
  }
}

void FileBrowser::Initialize(Engine::SceneObject& obj, int index, const std::shared_ptr<void>& /*userData*/) {
  BrowserListItem* row = obj.GetComponent<BrowserListItem>();
  if (row == nullptr || index < 0 || static_cast<std::size_t>(index) >= _Items.size()) return;
  const ItemData& item = _Items[static_cast<std::size_t>(index)];
  row->SetBrowser(this);
  if (Engine::UI::Image* back = row->Background.Get()) back->SetColor(index % 2 != 0 ? OddBackColor : EvenBackColor);
  row->SetPath(item.Path);
  row->SetTitle(IO::Utf8::Repair(Directory::FileNameWithoutExtension(item.Path)));
  row->SetIsDirectory(item.IsDirectory);
  // The tick comes from the stored paths, compared byte for byte, so it returns when a folder is
  // listed again.
  row->SetIsChecked(std::find(_SelectedFiles.begin(), _SelectedFiles.end(), item.Path) != _SelectedFiles.end());
  row->SetIcon(item.IsDirectory ? DirectoryIcon : GetIcon(item.Path));
}

std::shared_ptr<Engine::UI::Sprite> FileBrowser::GetIcon(const std::string& filename) const {
  std::string ext = Directory::Extension(filename);
  std::size_t dots = 0;
  while (dots < ext.size() && ext[dots] == '.') ++dots;
  // Drops the leading dots; with ASCII letters lowered next, "photo.PNG" looks for "png". The
  // first matching entry of Icons wins.
  ext = ext.substr(dots);
  for (char& c : ext) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (ext.empty()) return DefaultIcon;
  for (const IconInfo& info : Icons) {
    if (info.Extension == ext) return info.Icon;
  }
  return DefaultIcon;
}

void FileBrowser::ListItemSelected(BrowserListItem& item) {
  auto it = std::find(_SelectedFiles.begin(), _SelectedFiles.end(), item.Path());
  // Reads the state from the row, so the toggle must already hold its new value. A path is added
  // only when absent.
  if (item.IsChecked()) {
    if (it == _SelectedFiles.end()) _SelectedFiles.push_back(item.Path());
  } else if (it != _SelectedFiles.end()) {
    _SelectedFiles.erase(it);
  }
}

void FileBrowser::ListItemClick(BrowserListItem& item) {
  if (!item.IsDirectory() || item.Path().empty()) return;
  // Copied first: reading the folder destroys the row.
  const std::string path = item.Path();
  SetCurrentDirectory(path);
}

void FileBrowser::GoToPathPart(int index) {
  // Walks up from the full path rather than joining parts. With "", "a", "b" from "/a/b", index 1
  // takes 3 - 1 - 1 = 1 step, to "/a"; the last index takes none and reads the folder again. If a
  // parent is missing on the way, the current folder stays.
  const int steps = static_cast<int>(_CurrentDirectoryParts.size()) - 1 - index;
  std::optional<std::string> target = _CurrentDirectory;
  for (int i = 0; i < steps && target; ++i) target = Directory::Parent(*target);
  if (!target) return;
  SetCurrentDirectory(*target);
}

void FileBrowser::Up() {
  // The part before the last is one step up. The guard covers the root, with its single part, and
  // a browser that has had no folder yet.
  if (_CurrentDirectoryParts.size() > 1) GoToPathPart(static_cast<int>(_CurrentDirectoryParts.size()) - 2);
}

}  // namespace Tarvo::Framework::UI
