#include "io/SecurePlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/platform/Base64.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Prefs.h"
#include "io/Utf8.h"

namespace Tarvo::Framework::IO {

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::size_t kIvSize = 8;
constexpr int kIterations = 1000;

Bytes DeriveKey(std::string_view password, const Bytes& iv) {
  return Engine::Crypto::Pbkdf2Sha1(password, iv, kIterations, 8);
}

}  // namespace

std::string SecurePlayerPrefs::HashKey(const std::string& key) { return Engine::Crypto::Md5HexUpper(key); }

std::string SecurePlayerPrefs::Encrypt(std::string_view text, std::string_view password) {
  return Encrypt(text, password, Engine::Crypto::RandomBytes(kIvSize));
}

std::string SecurePlayerPrefs::Encrypt(std::string_view text, std::string_view password, const Bytes& iv) {
  const Bytes plain(text.begin(), text.end());
  Bytes out = iv;
  const Bytes cipher = Engine::Crypto::DesCbcEncrypt(DeriveKey(password, iv), iv, plain);
  out.insert(out.end(), cipher.begin(), cipher.end());
  return Engine::Base64::Encode(out);
}

bool SecurePlayerPrefs::TryDecrypt(std::string_view cipherText, std::string_view password, std::string& text) {
  text.clear();
  if (cipherText.empty()) return false;
  const std::optional<Bytes> data = Engine::Base64::Decode(cipherText);
  if (!data) {
    Engine::Log::Error("SecurePlayerPrefs: the stored value is not Base64.");
    return false;
  }
  if (data->size() < kIvSize + 8) {
    Engine::Log::Error("SecurePlayerPrefs: the stored value is too short.");
    return false;
  }
  const Bytes iv(data->begin(), data->begin() + kIvSize);
  const Bytes cipher(data->begin() + kIvSize, data->end());
  const std::optional<Bytes> plain = Engine::Crypto::DesCbcDecrypt(DeriveKey(password, iv), iv, cipher);
  if (!plain) {
    Engine::Log::Error("SecurePlayerPrefs: the stored value does not decrypt (wrong password or damaged).");
    return false;
  }
  const std::string_view raw(reinterpret_cast<const char*>(plain->data()), plain->size());
  text = Utf8::Repair(Utf8::SkipBom(raw));
  return true;
}

void SecurePlayerPrefs::SetString(const std::string& key, const std::string& value, std::string_view password) {
  const std::string hashed = HashKey(key);
  const std::string cipher = Encrypt(value, password);
  // One commit: a crash between the two would make the entry read as edited.
  Engine::Prefs::SetStrings({{hashed, cipher}, {GetCheckSumKey(hashed), Engine::Crypto::Md5HexUpper(cipher)}});
  Engine::Prefs::Save();
}

std::optional<std::string> SecurePlayerPrefs::TryGetString(const std::string& key, std::string_view password) {
  const std::string hashed = HashKey(key);
  hasBeenEdited_ = false;
  if (!Engine::Prefs::HasKey(hashed)) {
    hasBeenEdited_ = true;
    return std::nullopt;
  }
  const std::string cipher = Engine::Prefs::GetString(hashed);
  // A missing checksum reads as the empty text, which no MD5 text equals.
  hasBeenEdited_ = Engine::Prefs::GetString(GetCheckSumKey(hashed)) != Engine::Crypto::Md5HexUpper(cipher);
  std::string text;
  if (!TryDecrypt(cipher, password, text)) return std::nullopt;
  return text;
}

std::string SecurePlayerPrefs::GetString(const std::string& key, std::string_view password) {
  return TryGetString(key, password).value_or(std::string());
}

std::string SecurePlayerPrefs::GetString(const std::string& key, const std::string& defaultValue,
                                         std::string_view password) {
  if (!HasKey(key)) return defaultValue;
  return GetString(key, password);
}

bool SecurePlayerPrefs::HasKey(const std::string& key) { return Engine::Prefs::HasKey(HashKey(key)); }

}  // namespace Tarvo::Framework::IO
