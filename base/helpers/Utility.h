// Utility: static helpers used all over the framework.
//   scene objects - activation, hierarchy walks and paths, destruction
//   choices       - identity search, uniform and weighted random picks
//   text and bytes - MD5 text, gzip+Base64 compressed text, AES with a password
//   web           - response text (gunzipped when gzip-encoded), cache-defeating
//                   addresses, URL escaping, mailto links, the e-mail check
//   device        - the storage root; the device id and the Android API level,
//                   read through the Java bridge (its errors reach the caller)
// Caller errors throw the engine's exceptions with fixed messages ("Invalid
// objects", "chance must be greater than zero"). Bad compressed or encrypted data
// throws Engine::FormatException; nothing is ever returned half-decoded.
#pragma once

#include <iosfwd>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Bytes.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Camera;
class Material;
class Renderer;
class Rigidbody;
class Transform;
class WebRequest;
namespace UI {
class RectTransform;
}
}

namespace Tarvo::Framework {

class Utility {
 public:
  // ---- scene objects ----
  // nullptr entries are skipped; a missing sequence throws ArgumentNullException "Invalid objects".
  static void Activate(const std::vector<Engine::SceneObject*>* objects, bool active);
  template <class T>
  static void Activate(const std::vector<T*>* components, bool active);
  // True when child is root or lies anywhere below it.
  static bool IsInHierarchy(const Engine::SceneObject& root, const Engine::SceneObject& child);
  // Zero local position, identity local rotation, unit local scale.
  static void ClearOffsetToParent(Engine::Transform& t);
  static void ClearOffsetToParent(Engine::SceneObject& obj);
  // Covers the parent exactly: zero local pose, anchors (0,0)-(1,1), zero offsets.
  static void FillToParent(Engine::UI::RectTransform& t);
  // Names joined by "/", outermost first, stopping below root (root's name excluded).
  static std::string GetPath(const Engine::SceneObject* root, const Engine::SceneObject& child);
  // Breadth first, root itself first; nullptr when no name matches exactly.
  static Engine::SceneObject* FindChildRecursive(Engine::SceneObject& root, std::string_view name);
  // Detaches every child at once, then destroys them (the engine finishes at frame end).
  static void DestroyChildren(Engine::SceneObject& t);
  // Destroys each object unless a StaticBehaviour on it is already destroyed.
  static void Destroy(std::span<Engine::SceneObject* const> objects);
  // Every T under each root of the active scene, inactive objects included.
  template <class T>
  static std::vector<T*> FindObjectsOfTypeAll();
  static Engine::Vector3 Modify(const Engine::Vector3& vector, std::optional<float> x = std::nullopt,
                                std::optional<float> y = std::nullopt, std::optional<float> z = std::nullopt);

  // ---- physics and rendering ----
  // Nothing for a missing body; a continuous mode becomes speculative before the
  // body turns kinematic.
  static void SetKinematic(Engine::Rigidbody* rb, bool isKinematic);
  // The properties of dest's shader, in order, from source: colours, vectors,
  // floats and integers; a texture (with scale and offset) only into an empty
  // slot or when forced; range properties and properties the source lacks stay.
  static void CopyProperties(const Engine::Material& source, Engine::Material& dest, bool forceTexture);
  // In the viewport (0..1 both ways, edges included) and in front of the camera.
  static bool IsVisible(const Engine::Vector3& point);  // the main camera; false without one
  static bool IsVisible(const Engine::Vector3& point, const Engine::Camera& camera);
  // The renderer's world box meets the camera's frustum.
  static bool IsVisible(const Engine::Renderer& renderer, const Engine::Camera& camera);

  // ---- choices ----
  // Index of the very same object (identity), -1 when none.
  template <class T>
  static int IndexOf(std::span<T* const> array, const T* obj) {
    for (std::size_t i = 0; i < array.size(); ++i) {
      if (array[i] == obj) return static_cast<int>(i);
    }
    return -1;
  }
  // An empty list throws ArgumentException, in every build.
  template <class T>
  static const T& Random(const std::vector<T>& list) {
    if (list.empty()) throw Engine::ArgumentException("Utility.Random needs a list with at least one item");
    return list[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
  }
  // Weighted index; a negative weight throws ArgumentOutOfRangeException. Empty: -1.
  static int RandomByChance(std::span<const float> weights);
  // The total is taken as given, nothing is checked.
  static int RandomByChance(std::span<const float> weights, float totalWeight);

  // ---- text and bytes ----
  // MD5 of the UTF-8 text as 32 upper-case hex digits.
  static std::string GenerateMD5(std::string_view text);
  // UTF-8 -> gzip -> Base64 and back; empty text stays empty.
  static std::string CompressString(std::string_view str);
  static std::string DecompressString(std::string_view str);
  // Copies one stream into another through a 4096-byte buffer until a read gives nothing.
  static void CopyTo(std::istream& src, std::ostream& dest);
  // Gunzips completely; throws FormatException for bad data.
  static Engine::Bytes Decompress(const Engine::Bytes& gzip);
  // AES-256-CBC, PKCS#7; key then IV drawn from the legacy password-derived
  // stream (SHA-1, 100 iterations) of the text key salted with `iv`.
  static Engine::Bytes Encrypt(const Engine::Bytes& input, std::string_view key, const Engine::Bytes& iv);
  // Throws FormatException when the data does not decrypt (wrong key, bad padding).
  static Engine::Bytes Decrypt(const Engine::Bytes& input, std::string_view key, const Engine::Bytes& iv);

  // ---- web ----
  // The response text; a gzip-encoded body (text starting with U+001F) is
  // gunzipped from the raw bytes and decoded as UTF-8.
  static std::string GetText(std::string_view responseText, const Engine::Bytes& responseBytes);
  static std::string GetText(const Engine::WebRequest& webRequest);
  // Appends the local date (year, month, day without leading zeros) as a query:
  // "list.xml" and "list.xml?" end in "?202435"; an address that already has a
  // query gets it as one more parameter, "list.xml?v=1&202435", so the server still
  // reads its own parameters intact (a second '?' would become part of v's value).
  static std::string UntiCacheURL(std::string_view url);
  static std::string UntiCacheURL(std::string_view url, int year, int month, int day);
  static std::string EscapeURL(std::string_view text);  // the engine's form: space -> '+'
  static std::string MyEscapeURL(std::string_view url);  // spaces as "%20"
  static std::string EmailLink(std::string_view email, std::string_view subject, std::string_view body);
  // Opens EmailLink through the URL opener set with SetUrlOpener (none: logged).
  static void EmailUs(std::string_view email, std::string_view subject, std::string_view body);
  static void SetUrlOpener(std::function<void(const std::string&)> opener);
  static bool IsEmailValid(std::optional<std::string_view> email);
  // The pattern as written (276 characters; \w stands for Unicode word characters).
  static const std::string& MatchEmailPattern();

  // ---- device ----
  static const std::vector<std::string>& PotentialDirectories();
  static std::string GetRootDirectory();
  // MD5 of the device's "android_id" as 32 lower-case hex digits.
  static std::string GetDeviceID();
  // android.os.Build$VERSION.SDK_INT; off Android the bridge's JavaException.
  static int GetAndroidAPILevel();
};

template <class T>
void Utility::Activate(const std::vector<T*>* components, bool active) {
  if (components == nullptr) throw Engine::ArgumentNullException("Invalid objects");
  for (T* c : *components) {
    if (c != nullptr) c->gameObject().SetActive(active);
  }
}

template <class T>
std::vector<T*> Utility::FindObjectsOfTypeAll() {
  std::vector<T*> found;
  for (Engine::SceneObject* root : Engine::Scenes::ActiveScene().GetRootObjects()) {
    for (T* t : root->GetComponentsInChildren<T>(true)) found.push_back(t);
  }
  return found;
}

}  // namespace Tarvo::Framework
