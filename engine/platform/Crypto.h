// Cryptographic primitives over OpenSSL 3 (EVP). Stateless and thread-safe.
// Digests never fail. Encryption with a key or IV of the wrong length is a
// caller's error (ArgumentException). Decryption of bad data (wrong length, bad
// padding, wrong key) returns nullopt, never partial plain text. Data of any size
// is fed to OpenSSL in pieces it can take (its counts are int); a failure of
// OpenSSL itself is an InvalidOperationException, never a short result.
// DES and MD5 are weak; they are here only for stored and wire formats that must stay readable.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Bytes.h"

namespace Engine {

class Crypto {
 public:
  using Bytes = Engine::Bytes;

  static Bytes Md5(const Bytes& data);
  static Bytes Md5(std::string_view data);
  static std::string Md5Hex(std::string_view text);       // 32 lower-case hex digits
  static std::string Md5HexUpper(std::string_view text);  // 32 upper-case hex digits
  static Bytes Sha1(const Bytes& data);
  static Bytes Sha256(const Bytes& data);

  // DES in CBC mode with PKCS#7 padding; key and iv are 8 bytes each. DES lives in
  // OpenSSL's legacy provider, which is loaded into a private library context
  // used for this cipher only.
  static Bytes DesCbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& data);
  static std::optional<Bytes> DesCbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& data);

  // AES-256 in CBC mode with PKCS#7 padding; key 32 bytes, iv 16 bytes.
  static Bytes Aes256CbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& data);
  static std::optional<Bytes> Aes256CbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& data);

  // PBKDF2 with HMAC-SHA1 (RFC 8018). iterations >= 1; password, salt and
  // length at most INT_MAX bytes (ArgumentOutOfRangeException).
  static Bytes Pbkdf2Sha1(std::string_view password, const Bytes& salt, int iterations, std::size_t length);

  // The legacy password-derived byte stream: PBKDF1 with SHA-1 for the first 20
  // bytes (the password then the salt hashed `iterations` times), extended by
  // SHA-1 of the decimal counter text ("1", "2", ...) followed by the base value
  // (the hash after iterations - 1 rounds). Taking n bytes and then m more from
  // the stream is the same as taking n + m at once; at most 999 blocks.
  static Bytes LegacyDeriveBytes(std::string_view password, const Bytes& salt, int iterations, std::size_t length);

  // Bytes from the operating system's cryptographic source.
  static Bytes RandomBytes(std::size_t count);

  static std::string HexLower(const Bytes& bytes);
  static std::string HexUpper(const Bytes& bytes);

  // Test hook: the largest piece handed to OpenSSL at once (default 1 GiB).
  static void SetChunkSizeForTests(std::size_t bytes);
};

}  // namespace Engine
