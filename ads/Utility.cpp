#include "ads/Utility.h"

#include <cctype>
#include <exception>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Storage.h"
#include "engine/ui/Texture.h"

namespace Tarvo::Advertisement {

namespace {

std::string StripExtension(std::string_view fileName) {
  const std::string_view base = fileName.substr(fileName.find_last_of("/\\") == std::string_view::npos
                                                    ? 0
                                                    : fileName.find_last_of("/\\") + 1);
  const std::size_t dot = base.rfind('.');
  return std::string(dot == std::string_view::npos ? base : base.substr(0, dot));
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == '/' || text.front() == '\\')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == '/' || text.back() == '\\')) text.remove_suffix(1);
  return text;
}

std::string Combine(std::string a, std::string_view b) {
  if (a.empty()) return std::string(b);
  if (b.empty()) return a;
  if (a.back() != '/') a += '/';
  return a + std::string(b);
}

std::string ExternalRoot() {
  for (const std::string& root : Engine::Storage::ExternalRoots()) {
    if (Engine::Files::IsDirectory(root)) return root;
  }
  return "";
}

bool Under(const std::filesystem::path& path, const std::string& root) {
  if (root.empty()) return false;
  const std::filesystem::path base = std::filesystem::path(root).lexically_normal();
  auto [baseEnd, pathAt] = std::mismatch(base.begin(), base.end(), path.begin(), path.end());
  // A trailing separator of the root reads as an empty last part.
  return baseEnd == base.end() || (std::next(baseEnd) == base.end() && baseEnd->empty());
}

}  // namespace

std::string Utility::RooPath() { return Engine::Files::DataFolder() + "/Ad"; }

std::string Utility::GetFilePath(std::string_view fileName) { return RooPath() + "/" + std::string(fileName); }

// The folder part of fileName is dropped: only the base name joins the ad folder.
std::string Utility::GetImageFile(std::string_view fileName, std::string_view add) {
  return GetFilePath(StripExtension(fileName) + std::string(add) + ".jpg");
}

std::string Utility::GetMovieFile(std::string_view fileName, std::string_view add) {
  return GetFilePath(StripExtension(fileName) + std::string(add) + ".mp4");
}

std::string Utility::GetNoteImageFile(std::string_view fileName) { return GetImageFile(fileName, "_Note"); }

std::string Utility::GetRootPath(std::string_view directory, std::string_view fileName) {
  if (directory.empty()) return GetFilePath(fileName);
  const std::string root = ExternalRoot();
  if (root.empty()) return GetFilePath(fileName);
  return Combine(Combine(root, Trim(directory)), Trim(fileName));
}

bool Utility::IsSafeFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool Utility::IsSafeDirectory(std::string_view directory) {
  if (directory.find('\0') != std::string_view::npos) return false;
  std::string_view rest = Trim(directory);
  while (!rest.empty()) {
    const std::size_t cut = rest.find_first_of("/\\");
    const std::string_view part = rest.substr(0, cut);
    if (part == "." || part == "..") return false;
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  return true;
}

bool Utility::IsInStore(const std::string& path) {
  if (path.find('\0') != std::string::npos) return false;
  const std::filesystem::path normal = std::filesystem::path(path).lexically_normal();
  if (!normal.is_absolute()) return false;
  if (Under(normal, std::filesystem::absolute(RooPath()).string())) return true;
  return Under(normal, ExternalRoot());
}

bool Utility::IsWebAddress(std::string_view link) {
  const auto starts = [&](std::string_view scheme) {
    if (link.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(link[i])) != scheme[i]) return false;
    }
    return true;
  };
  return starts("http://") || starts("https://");
}

std::shared_ptr<Engine::UI::Texture2D> Utility::LoadTexture(const std::string& path) {
  const std::optional<Engine::Bytes> bytes = Engine::Files::ReadAll(path);
  if (!bytes) return nullptr;
  auto texture = std::make_shared<Engine::UI::Texture2D>(2, 2);
  if (texture->LoadImage(*bytes) && texture->width() > 2 && texture->height() > 2) return texture;
  if (IsInStore(path)) {
    Engine::Files::Delete(path);
  } else {
    Engine::Log::Warning("A broken picture outside the ad folder is left as it is: " + path);
  }
  return nullptr;
}

bool Utility::SaveTextureToFile(const Engine::UI::Texture2D& texture, const std::string& fileName) {
  try {
    if (!IsInStore(fileName)) throw std::runtime_error("The path is outside the ad folder: " + fileName);
    CreateDirectory(Engine::Files::ParentFolder(fileName));
    if (!Engine::Files::ReplaceAtomically(fileName, texture.EncodeToJPG())) {
      throw std::runtime_error("The picture could not be written: " + fileName);
    }
    return true;
  } catch (const std::exception& e) {
    Engine::Log::Error(e.what());
  }
  return false;
}

void Utility::CreateDirectory(const std::string& path) {
  std::string normal = path;
  for (char& c : normal) {
    if (c == '\\') c = '/';
  }
  std::vector<std::string> parts;
  for (std::size_t at = 0; at <= normal.size();) {
    std::size_t cut = normal.find('/', at);
    if (cut == std::string::npos) cut = normal.size();
    if (cut > at) parts.push_back(normal.substr(at, cut - at));
    at = cut + 1;
  }
  std::vector<std::string> folders;
  std::string running = "/";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i + 1 == parts.size() && parts[i].find('.') != std::string::npos) break;
    running += parts[i];
    folders.push_back(running);
    running += "/";
  }
  if (folders.empty()) return;
  if (!IsInStore(folders.back())) {
    Engine::Log::Warning("No folder is made outside the ad folder: " + path);
    return;
  }
  for (const std::string& folder : folders) {
    if (!Engine::Files::IsDirectory(folder)) Engine::Files::CreateDirectories(folder);
  }
}

}  // namespace Tarvo::Advertisement
