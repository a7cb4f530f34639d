// Encrypted text entries in the preference store. The key is stored as its MD5
// text (32 upper-case hex digits), the value as cipher text, and "CHECKSUM" +
// hashed key holds the MD5 text of the cipher text, so that a value changed
// outside the program is noticed (HasBeenEdited). The password is never stored.
//
//   cipher text   Base64( IV[8] | DES-CBC-PKCS#7(key K, IV, UTF-8 text) )
//   K             first 8 bytes of PBKDF2-HMAC-SHA1(password, salt = IV, 1000 rounds)
//
// DES, PBKDF2 with 1000 rounds and an MD5 checksum are weak; the format is kept
// so that stored entries stay readable. Reading never throws: a missing,
// damaged or wrongly keyed entry gives the empty string (GetString) or nullopt
// (TryGetString), and is never taken for a stored empty value by TryGetString.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvo::Framework::IO {

class SecurePlayerPrefs {
 public:
  static std::string Encrypt(std::string_view text, std::string_view password);
  // With a given 8-byte IV: for fixtures and tests; callers use the form above.
  static std::string Encrypt(std::string_view text, std::string_view password, const std::vector<std::uint8_t>& iv);
  // True and the text on success; false and the empty text otherwise (logged).
  static bool TryDecrypt(std::string_view cipherText, std::string_view password, std::string& text);

  // Stores the value and checksum entries, then saves the preference store.
  static void SetString(const std::string& key, const std::string& value, std::string_view password);
  // The decrypted value (empty when missing or undecryptable); sets HasBeenEdited.
  static std::string GetString(const std::string& key, std::string_view password);
  // defaultValue when there is no entry (HasBeenEdited untouched), else as above.
  static std::string GetString(const std::string& key, const std::string& defaultValue, std::string_view password);
  // Like GetString, but nullopt when the entry is missing or does not decrypt.
  static std::optional<std::string> TryGetString(const std::string& key, std::string_view password);
  static bool HasKey(const std::string& key);
  // "CHECKSUM" + key as given (pass the hashed key).
  static std::string GetCheckSumKey(const std::string& key) { return "CHECKSUM" + key; }
  static std::string HashKey(const std::string& key);

  static bool HasBeenEdited() { return hasBeenEdited_; }
  static void SetHasBeenEdited(bool value) { hasBeenEdited_ = value; }

 private:
  static inline bool hasBeenEdited_ = false;
};

}  // namespace Tarvo::Framework::IO
