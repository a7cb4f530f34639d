#include "base/helpers/Utility.h"

#include <ctime>
#include <istream>
#include <ostream>
#include <filesystem>

#include "base/components/StaticBehaviour.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Base64.h"
#include "engine/platform/Compression.h"
#include "engine/platform/Crypto.h"
#include "engine/ui/RectTransform.h"

namespace Tarvo::Framework {

namespace {

Engine::Bytes ToBytes(std::string_view s) { return Engine::Bytes(s.begin(), s.end()); }
std::string ToText(const Engine::Bytes& b) { return std::string(b.begin(), b.end()); }

std::function<void(const std::string&)>& UrlOpener() {
  static std::function<void(const std::string&)> opener;
  return opener;
}

}  // namespace

// ---- scene objects ---------------------------------------------------------------

void Utility::Activate(const std::vector<Engine::SceneObject*>* objects, bool active) {
  if (objects == nullptr) throw Engine::ArgumentNullException("Invalid objects");
  for (Engine::SceneObject* o : *objects) {
    if (o != nullptr) o->SetActive(active);
  }
}

bool Utility::IsInHierarchy(const Engine::SceneObject& root, const Engine::SceneObject& child) {
  if (&root == &child) return true;
  for (int i = 0; i < root.ChildCount(); ++i) {
    if (IsInHierarchy(*root.GetChild(i), child)) return true;
  }
  return false;
}

void Utility::ClearOffsetToParent(Engine::SceneObject& obj) { ClearOffsetToParent(obj.transform()); }

void Utility::ClearOffsetToParent(Engine::Transform& t) {
  t.SetLocalPosition(Engine::Vector3(0, 0, 0));
  t.SetLocalRotation(Engine::Quaternion::identity);
  t.SetLocalScale(Engine::Vector3(1, 1, 1));
}

void Utility::FillToParent(Engine::UI::RectTransform& t) {
  t.SetLocalPosition(Engine::Vector3(0, 0, 0));
  t.SetLocalRotation(Engine::Quaternion::identity);
  t.SetAnchorMin(Engine::Vector2(0, 0));
  t.SetAnchorMax(Engine::Vector2(1, 1));
  t.SetOffsetMin(Engine::Vector2(0, 0));
  t.SetOffsetMax(Engine::Vector2(0, 0));
}

std::string Utility::GetPath(const Engine::SceneObject* root, const Engine::SceneObject& child) {
  std::string path = child.Name();
  for (const Engine::SceneObject* p = child.Parent(); p != nullptr && p != root; p = p->Parent()) {
    path = p->Name() + "/" + path;
  }
  return path;
}

Engine::SceneObject* Utility::FindChildRecursive(Engine::SceneObject& root, std::string_view name) {
  std::vector<Engine::SceneObject*> queue{&root};
  for (std::size_t head = 0; head < queue.size(); ++head) {
    Engine::SceneObject* t = queue[head];
    if (t->Name() == name) return t;
    for (int i = 0; i < t->ChildCount(); ++i) queue.push_back(t->GetChild(i));
  }
  return nullptr;
}

void Utility::DestroyChildren(Engine::SceneObject& t) {
  std::vector<Engine::SceneObject*> children;
  for (int i = 0; i < t.ChildCount(); ++i) children.push_back(t.GetChild(i));
  for (Engine::SceneObject* c : children) c->SetParent(nullptr);
  for (Engine::SceneObject* c : children) Engine::Destroy(*c);
}

void Utility::Destroy(std::span<Engine::SceneObject* const> objects) {
  for (Engine::SceneObject* o : objects) {
    if (o == nullptr) continue;
    const StaticBehaviour* b = o->GetComponent<StaticBehaviour>();
    if (b != nullptr && b->IsDestroyed()) continue;
    Engine::Destroy(*o);
  }
}

Engine::Vector3 Utility::Modify(const Engine::Vector3& vector, std::optional<float> x, std::optional<float> y,
                                std::optional<float> z) {
  return Engine::Vector3(x.value_or(vector.x), y.value_or(vector.y), z.value_or(vector.z));
}

// ---- choices -----------------------------------------------------------------------

int Utility::RandomByChance(std::span<const float> weights) {
  float total = 0.0f;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    if (weights[i] < 0.0f) {
      throw Engine::ArgumentOutOfRangeException("chance must be greater than zero (Parameter 'chances[" +
                                                std::to_string(i) + "]')");
    }
    total += weights[i];
  }
  return RandomByChance(weights, total);
}

int Utility::RandomByChance(std::span<const float> weights, float totalWeight) {
  const float r = Engine::Random::Range(0.0f, totalWeight);
  float sum = 0.0f;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    sum += weights[i];
    if (r < sum) return static_cast<int>(i);
  }
  return static_cast<int>(weights.size()) - 1;
}

// ---- text and bytes ------------------------------------------------------------------

std::string Utility::GenerateMD5(std::string_view text) { return Engine::Crypto::Md5HexUpper(text); }

std::string Utility::CompressString(std::string_view str) {
  if (str.empty()) return std::string(str);
  return Engine::Base64::Encode(Engine::Compression::Gzip(ToBytes(str)));
}

std::string Utility::DecompressString(std::string_view str) {
  if (str.empty()) return std::string(str);
  const std::optional<Engine::Bytes> packed = Engine::Base64::Decode(str);
  if (!packed) throw Engine::FormatException("The compressed text is not valid Base64.");
  return ToText(Decompress(*packed));
}

void Utility::CopyTo(std::istream& src, std::ostream& dest) {
  char buffer[4096];
  while (true) {
    src.read(buffer, sizeof buffer);
    const std::streamsize got = src.gcount();
    if (got <= 0) return;
    dest.write(buffer, got);
  }
}

Engine::Bytes Utility::Decompress(const Engine::Bytes& gzip) {
  std::string why;
  std::optional<Engine::Bytes> plain = Engine::Compression::Gunzip(gzip, Engine::Compression::kDefaultMaxOutput, &why);
  if (!plain) throw Engine::FormatException("The gzip data is not valid: " + why);
  return std::move(*plain);
}

namespace {
void DeriveKeyAndIv(std::string_view key, const Engine::Bytes& salt, Engine::Bytes& aesKey, Engine::Bytes& aesIv) {
  const Engine::Bytes stream = Engine::Crypto::LegacyDeriveBytes(key, salt, 100, 48);
  aesKey.assign(stream.begin(), stream.begin() + 32);
  aesIv.assign(stream.begin() + 32, stream.end());
}
}  // namespace

Engine::Bytes Utility::Encrypt(const Engine::Bytes& input, std::string_view key, const Engine::Bytes& iv) {
  Engine::Bytes k, v;
  DeriveKeyAndIv(key, iv, k, v);
  return Engine::Crypto::Aes256CbcEncrypt(k, v, input);
}

Engine::Bytes Utility::Decrypt(const Engine::Bytes& input, std::string_view key, const Engine::Bytes& iv) {
  Engine::Bytes k, v;
  DeriveKeyAndIv(key, iv, k, v);
  std::optional<Engine::Bytes> plain = Engine::Crypto::Aes256CbcDecrypt(k, v, input);
  if (!plain) throw Engine::FormatException("The data could not be decrypted.");
  return std::move(*plain);
}

// ---- web -------------------------------------------------------------------------------

std::string Utility::GetText(std::string_view responseText, const Engine::Bytes& responseBytes) {
  if (responseText.empty() || responseText.front() != '\x1F') return std::string(responseText);
  // Gzip-encoded: the body is UTF-8 once unpacked (reading it as ASCII would
  // turn every Persian letter into '?').
  return ToText(Decompress(responseBytes));
}

std::string Utility::UntiCacheURL(std::string_view url) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return UntiCacheURL(url, local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::string Utility::UntiCacheURL(std::string_view url, int year, int month, int day) {
  std::string out(url);
  // An address that already has a query gets the date as one more parameter.
  if (out.empty() || (out.back() != '?' && out.back() != '&')) {
    out += out.find('?') == std::string::npos ? '?' : '&';
  }
  out += std::to_string(year) + std::to_string(month) + std::to_string(day);
  return out;
}

std::string Utility::EscapeURL(std::string_view text) {
  static constexpr std::string_view kReserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() * 3);
  for (char ch : text) {
    const auto b = static_cast<unsigned char>(ch);
    if (b == ' ') {
      out += '+';
    } else if (b < 0x20 || b > 0x7E || kReserved.find(ch) != std::string_view::npos) {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    } else {
      out += ch;
    }
  }
  return out;
}

std::string Utility::MyEscapeURL(std::string_view url) {
  std::string escaped = EscapeURL(url);
  std::string out;
  out.reserve(escaped.size());
  for (char ch : escaped) {
    if (ch == '+') {
      out += "%20";
    } else {
      out += ch;
    }
  }
  return out;
}

std::string Utility::EmailLink(std::string_view email, std::string_view subject, std::string_view body) {
  return "mailto:" + std::string(email) + "?subject=" + MyEscapeURL(subject) + "&body=" + MyEscapeURL(body);
}

void Utility::EmailUs(std::string_view email, std::string_view subject, std::string_view body) {
  const std::string link = EmailLink(email, subject, body);
  if (!UrlOpener()) {
    Engine::Log::Warning("No URL opener to send the e-mail with");
    return;
  }
  UrlOpener()(link);
}

void Utility::SetUrlOpener(std::function<void(const std::string&)> opener) { UrlOpener() = std::move(opener); }

const std::string& Utility::MatchEmailPattern() {
  static const std::string pattern =
      R"(^(([\w-]+\.)+[\w-]+|([a-zA-Z]{1}|[\w-]{2,}))@((([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?)"
      R"([0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?)"
      R"([0-9]{1,2}|25[0-5]|2[0-4][0-9])){1}|([a-zA-Z0-9]+[\w-]+\.)+[a-zA-Z]{1}[a-zA-Z0-9-]{1,23})$)";
  return pattern;
}

// ---- device ----------------------------------------------------------------------------------

const std::vector<std::string>& Utility::PotentialDirectories() {
  static const std::vector<std::string> dirs = {"/sdcard",      "/storage",        "/storage/emulated/0",
                                                "/mnt/sdcard", "/storage/sdcard0", "/storage/sdcard1"};
  return dirs;
}

std::string Utility::GetRootDirectory() {
  for (const std::string& d : PotentialDirectories()) {
    std::error_code ec;
    if (std::filesystem::is_directory(d, ec)) return d;
  }
  return PotentialDirectories().front();
}

}  // namespace Tarvo::Framework
