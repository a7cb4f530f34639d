// Utility: the ad folder ("<data folder>/Ad") where own video ads, house ads and
// notification pictures keep their files, the paths inside it, the optional
// external-storage root, texture loading and saving, and folder creation.
//
// Names and folders come from downloaded catalogues, so the store keeps them in
// bounds: IsSafeFileName accepts one path component only, IsSafeDirectory a
// relative folder without "." or ".." parts, and IsInStore a path that lies under
// the ad folder or an existing external root. CreateDirectory,
// SaveTextureToFile and the deletion in LoadTexture refuse (log and do nothing)
// a path outside the store. Empty results: LoadTexture's null texture. Main
// thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Engine::UI {
class Texture2D;
}

namespace Tarvo::Advertisement {

class Utility {
 public:
  static std::string RooPath();
  static std::string GetFilePath(std::string_view fileName);
  static std::string GetImageFile(std::string_view fileName, std::string_view add);
  static std::string GetMovieFile(std::string_view fileName, std::string_view add);
  static std::string GetNoteImageFile(std::string_view fileName);
  // The external root (the first of the engine's roots that exists) joined with
  // directory and fileName; the ad folder's path of fileName when directory is
  // empty or no root exists.
  static std::string GetRootPath(std::string_view directory, std::string_view fileName);

  // Null when the file is missing; an image that does not decode or is 2x2 or
  // smaller is deleted (so it is fetched again) and gives null.
  static std::shared_ptr<Engine::UI::Texture2D> LoadTexture(const std::string& path);
  static bool SaveTextureToFile(const Engine::UI::Texture2D& texture, const std::string& fileName);
  // Creates every folder of path, taken as absolute; a last part with a "." is a file name.
  static void CreateDirectory(const std::string& path);

  static bool IsSafeFileName(std::string_view name);
  static bool IsSafeDirectory(std::string_view directory);
  static bool IsInStore(const std::string& path);
  // An http or https address (scheme in any case): the only links from downloaded data opened as web pages.
  static bool IsWebAddress(std::string_view link);
};

}  // namespace Tarvo::Advertisement
