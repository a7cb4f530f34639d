// FileBrowser: picks files from the file system. The current folder's subfolders
// and matching files are listed in a DynamicScrollView (folders first, then files
// pattern by pattern, in file-system order, unsorted; a file matching two patterns
// is listed twice); a row of path buttons jumps upwards; check marks collect the
// chosen files across folders. Select and Cancel carry no data: the handler reads
// SelectedFiles and CurrentDirectory. Folders are read on the main thread when
// CurrentDirectory is set. A folder that cannot be read is logged and keeps the
// entries read before the failure. Paths are kept byte for byte as the system
// gives them; only the shown title is repaired to valid UTF-8.
// BrowserListItem (a row) and BrowserPathItem (a path button) live on the templates
// and forward their clicks to their Browser (none set: the click does nothing).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/platform/Directory.h"

namespace Engine::UI {
class Image;
class RectTransform;
class Sprite;
class Text;
class Toggle;
}  // namespace Engine::UI

namespace Tarvo::Framework::UI {

class DynamicScrollView;
class FileBrowser;

class BrowserListItem : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::Toggle> Checkmark;
  Engine::Ref<Engine::UI::Text> Text;
  Engine::Ref<Engine::UI::Image> ImageIcon;
  Engine::Ref<Engine::UI::Image> Background;

  bool IsDirectory() const { return _IsDirectory; }
  // Folders show no check mark.
  void SetIsDirectory(bool directory);
  bool IsChecked() const;
  void SetIsChecked(bool checked);  // does not report back to the browser
  std::string Title() const;
  void SetTitle(const std::string& title);
  std::shared_ptr<Engine::UI::Sprite> Icon() const;
  void SetIcon(std::shared_ptr<Engine::UI::Sprite> icon);
  const std::string& Path() const { return _Path; }
  void SetPath(std::string path) { _Path = std::move(path); }
  FileBrowser* Browser() const { return _Browser.Get(); }
  void SetBrowser(FileBrowser* browser) { _Browser = Engine::Ref<FileBrowser>(browser); }

  void Click();  // bound to the row's button

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void CheckChanged(bool on);
  Engine::Ref<FileBrowser> _Browser;
  bool _IsDirectory = false;
  std::string _Path;
  bool _IgnoreChange = false;
  std::uint64_t _ToggleToken = 0;
};

class BrowserPathItem : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::Text> Text;
  Engine::Ref<Engine::UI::Image> Background;
  Engine::Color EvenBackColor{1, 1, 1, 1};
  Engine::Color OddBackColor{1, 1, 1, 1};

  std::string Path() const;
  void SetPath(const std::string& path);
  FileBrowser* Browser() const { return _Browser.Get(); }
  void SetBrowser(FileBrowser* browser) { _Browser = Engine::Ref<FileBrowser>(browser); }
  int Index() const { return _Index; }
  void SetIndex(int index);  // colours the background by odd / even

  void Click();

 private:
  Engine::Ref<FileBrowser> _Browser;
  int _Index = 0;
};

class FileBrowser : public DynamicBehaviour {
 public:
  struct ItemData {
    bool IsDirectory = false;
    std::string Path;
  };
  struct IconInfo {
    std::string Name;       // a label for the editor
    std::string Extension;  // lower case, no dot
    std::shared_ptr<Engine::UI::Sprite> Icon;
  };

  Engine::Ref<DynamicScrollView> ScrollView;
  std::string PathItemPrefab;
  Engine::Ref<Engine::UI::RectTransform> PathContent;
  std::string Filter = "*.jpg;*.png";
  std::shared_ptr<Engine::UI::Sprite> DirectoryIcon;
  std::shared_ptr<Engine::UI::Sprite> DefaultIcon;
  std::vector<IconInfo> Icons;
  Engine::Color EvenBackColor{1, 1, 1, 1};
  Engine::Color OddBackColor{1, 1, 1, 1};

  Engine::Event<Engine::Object*, const Engine::EventArgs&> Select;
  Engine::Event<Engine::Object*, const Engine::EventArgs&> Cancel;

  const std::string& CurrentDirectory() const { return _CurrentDirectory; }
  // Lists the folder (an empty one clears the list and keeps the path buttons).
  void SetCurrentDirectory(const std::string& directory);
  const std::vector<std::string>& CurrentDirectoryParts() const { return _CurrentDirectoryParts; }
  std::vector<std::string> SelectedFiles() const { return _SelectedFiles; }
  void SetSelectedFiles(const std::vector<std::string>& files) { _SelectedFiles = files; }
  const std::vector<ItemData>& ListedItems() const { return _Items; }

  void Up();
  void SelectClick() { OnSelect(); }
  void CancelClick() { OnCancel(); }

  void ListItemClick(BrowserListItem& item);
  void ListItemSelected(BrowserListItem& item);
  void PathButtonClick(BrowserPathItem& pathItem) { GoToPathPart(pathItem.Index()); }
  // The scroll view's row initialiser.
  void Initialize(Engine::SceneObject& obj, int index, const std::shared_ptr<void>& userData);
  std::shared_ptr<Engine::UI::Sprite> GetIcon(const std::string& filename) const;

 protected:
  void Awake() override;
  virtual void OnSelect() { Select.Raise(this, Engine::EventArgs::Empty); }
  virtual void OnCancel() { Cancel.Raise(this, Engine::EventArgs::Empty); }
  virtual bool IsFileAccepted(const Engine::FileAttributes& att) { return !att.Hidden && !att.System; }
  virtual bool IsDirectoryAccepted(const Engine::FileAttributes& att) {
    return !att.Hidden && !att.System && !att.Encrypted;
  }

 private:
  void GoToPathPart(int index);
  void ReadDirectoryContents();
  void ReBuildDirectoryParts();
  void AddEntry(bool directory, const std::string& path);

  std::string _CurrentDirectory;
  std::vector<std::string> _CurrentDirectoryParts;
  std::vector<ItemData> _Items;
  std::vector<std::string> _SelectedFiles;
};

}  // namespace Tarvo::Framework::UI
