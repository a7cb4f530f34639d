#include "engine/platform/Crypto.h"

#include <openssl/evp.h>
#include <openssl/provider.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "engine/core/Exceptions.h"

namespace Engine {
namespace {

using Bytes = Crypto::Bytes;

// Owns the private library context that holds the legacy provider; the rest of
// the process never sees legacy algorithms.
class LegacyContext {
 public:
  LegacyContext() {
    context_ = OSSL_LIB_CTX_new();
    if (context_ == nullptr) return;
    legacy_ = OSSL_PROVIDER_load(context_, "legacy");
    default_ = OSSL_PROVIDER_load(context_, "default");
    if (legacy_ != nullptr && default_ != nullptr) des_ = EVP_CIPHER_fetch(context_, "DES-CBC", nullptr);
  }
  ~LegacyContext() {
    EVP_CIPHER_free(des_);
    if (default_ != nullptr) OSSL_PROVIDER_unload(default_);
    if (legacy_ != nullptr) OSSL_PROVIDER_unload(legacy_);
    OSSL_LIB_CTX_free(context_);
  }
  LegacyContext(const LegacyContext&) = delete;
  LegacyContext& operator=(const LegacyContext&) = delete;

  const EVP_CIPHER* Des() const { return des_; }

 private:
  OSSL_LIB_CTX* context_ = nullptr;
  OSSL_PROVIDER* legacy_ = nullptr;
  OSSL_PROVIDER* default_ = nullptr;
  EVP_CIPHER* des_ = nullptr;
};

const EVP_CIPHER* DesCbc() {
  static LegacyContext context;
  if (context.Des() == nullptr) throw NotSupportedException("DES-CBC is not available (OpenSSL legacy provider missing)");
  return context.Des();
}

struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// OpenSSL counts in int: larger data goes in pieces.
constexpr std::size_t kDefaultChunk = std::size_t{1} << 30;
std::size_t chunkSize = kDefaultChunk;

std::optional<Bytes> RunCipher(const EVP_CIPHER* cipher, const Bytes& key, const Bytes& iv, const Bytes& data,
                               bool encrypt, bool padding) {
  std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> c(EVP_CIPHER_CTX_new());
  if (!c) return std::nullopt;
  if (EVP_CipherInit_ex2(c.get(), cipher, key.data(), iv.empty() ? nullptr : iv.data(), encrypt ? 1 : 0, nullptr) != 1) {
    return std::nullopt;
  }
  if (EVP_CIPHER_CTX_set_padding(c.get(), padding ? 1 : 0) != 1) return std::nullopt;
  const int blockSize = EVP_CIPHER_get_block_size(cipher);
  if (blockSize <= 0) return std::nullopt;
  Bytes out(data.size() + static_cast<std::size_t>(blockSize) + 1);
  std::size_t total = 0;
  for (std::size_t done = 0; done < data.size();) {
    const std::size_t piece = std::min(data.size() - done, chunkSize);
    int written = 0;
    if (EVP_CipherUpdate(c.get(), out.data() + total, &written, data.data() + done, static_cast<int>(piece)) != 1 ||
        written < 0) {
      return std::nullopt;
    }
    done += piece;
    total += static_cast<std::size_t>(written);
  }
  int written = 0;
  if (EVP_CipherFinal_ex(c.get(), out.data() + total, &written) != 1 || written < 0) return std::nullopt;
  total += static_cast<std::size_t>(written);
  out.resize(total);
  return out;
}

void RequireSize(const Bytes& value, std::size_t size, const char* what) {
  if (value.size() != size) {
    throw ArgumentException(std::string(what) + " must be " + std::to_string(size) + " bytes long");
  }
}

// A block cipher in CBC mode with PKCS#7 padding; the cipher is fetched only
// once the sizes are checked (DES may be missing).
struct CbcCipher {
  const char* name;
  std::size_t keySize;
  std::size_t ivSize;
  std::size_t blockSize;
  const EVP_CIPHER* (*cipher)();
};
constexpr CbcCipher kDes{"DES", 8, 8, 8, &DesCbc};
constexpr CbcCipher kAes256{"AES-256", 32, 16, 16, &EVP_aes_256_cbc};

Bytes Encrypt(const CbcCipher& c, const Bytes& key, const Bytes& iv, const Bytes& data) {
  RequireSize(key, c.keySize, (std::string(c.name) + " key").c_str());
  RequireSize(iv, c.ivSize, (std::string(c.name) + " IV").c_str());
  auto out = RunCipher(c.cipher(), key, iv, data, true, true);
  if (!out) throw InvalidOperationException(std::string(c.name) + " encryption failed");
  return *out;
}

std::optional<Bytes> Decrypt(const CbcCipher& c, const Bytes& key, const Bytes& iv, const Bytes& data) {
  if (key.size() != c.keySize || iv.size() != c.ivSize || data.empty() || data.size() % c.blockSize != 0) {
    return std::nullopt;
  }
  return RunCipher(c.cipher(), key, iv, data, false, true);
}

Bytes Digest(const EVP_MD* md, const void* data, std::size_t size) {
  Bytes out(EVP_MAX_MD_SIZE);
  unsigned int length = 0;
  if (md == nullptr || EVP_Digest(data, size, out.data(), &length, md, nullptr) != 1) {
    throw InvalidOperationException("the digest failed");
  }
  out.resize(length);
  return out;
}

std::string Hex(const Bytes& bytes, const char* digits) {
  std::string text;
  text.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    text.push_back(digits[b >> 4]);
    text.push_back(digits[b & 15]);
  }
  return text;
}

}  // namespace

Bytes Crypto::Md5(const Bytes& data) { return Digest(EVP_md5(), data.data(), data.size()); }
Bytes Crypto::Md5(std::string_view data) { return Digest(EVP_md5(), data.data(), data.size()); }
std::string Crypto::Md5Hex(std::string_view text) { return HexLower(Md5(text)); }
std::string Crypto::Md5HexUpper(std::string_view text) { return HexUpper(Md5(text)); }
Bytes Crypto::Sha1(const Bytes& data) { return Digest(EVP_sha1(), data.data(), data.size()); }
Bytes Crypto::Sha256(const Bytes& data) { return Digest(EVP_sha256(), data.data(), data.size()); }

Bytes Crypto::DesCbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& data) {
  return Encrypt(kDes, key, iv, data);
}

std::optional<Bytes> Crypto::DesCbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& data) {
  return Decrypt(kDes, key, iv, data);
}

Bytes Crypto::Aes256CbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& data) {
  return Encrypt(kAes256, key, iv, data);
}

std::optional<Bytes> Crypto::Aes256CbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& data) {
  return Decrypt(kAes256, key, iv, data);
}

Bytes Crypto::Pbkdf2Sha1(std::string_view password, const Bytes& salt, int iterations, std::size_t length) {
  if (iterations < 1) throw ArgumentOutOfRangeException("iterations must be at least 1");
  constexpr std::size_t kMost = INT_MAX;
  if (password.size() > kMost || salt.size() > kMost || length > kMost) {
    throw ArgumentOutOfRangeException("PBKDF2 takes at most 2 GiB of password, salt or output");
  }
  Bytes out(length);
  if (length == 0) return out;
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
                        iterations, EVP_sha1(), static_cast<int>(length), out.data()) != 1) {
    throw InvalidOperationException("PBKDF2 failed");
  }
  return out;
}

Bytes Crypto::LegacyDeriveBytes(std::string_view password, const Bytes& salt, int iterations, std::size_t length) {
  if (iterations < 1) throw ArgumentOutOfRangeException("iterations must be at least 1");
  constexpr std::size_t kHash = 20;
  if (length > 1000 * kHash) throw ArgumentOutOfRangeException("too many derived bytes requested");
  Bytes base(password.begin(), password.end());
  base.insert(base.end(), salt.begin(), salt.end());
  // The base value has iterations - 1 rounds (at least one); block 0 adds the last round.
  int rounds = iterations > 1 ? iterations - 1 : 1;
  for (int i = 0; i < rounds; ++i) base = Sha1(base);
  Bytes out;
  out.reserve(length + kHash);
  for (int block = 0; out.size() < length; ++block) {
    Bytes input;
    if (block > 0) {
      std::string counter = std::to_string(block);
      input.assign(counter.begin(), counter.end());
    }
    input.insert(input.end(), base.begin(), base.end());
    Bytes hash = Sha1(input);
    out.insert(out.end(), hash.begin(), hash.end());
  }
  out.resize(length);
  return out;
}

Bytes Crypto::RandomBytes(std::size_t count) {
  Bytes out(count);
  for (std::size_t done = 0; done < count;) {
    const std::size_t piece = std::min(count - done, chunkSize);
    if (RAND_bytes(out.data() + done, static_cast<int>(piece)) != 1) {
      throw InvalidOperationException("the random source failed");
    }
    done += piece;
  }
  return out;
}

std::string Crypto::HexLower(const Bytes& bytes) { return Hex(bytes, "0123456789abcdef"); }
std::string Crypto::HexUpper(const Bytes& bytes) { return Hex(bytes, "0123456789ABCDEF"); }

void Crypto::SetChunkSizeForTests(std::size_t bytes) {
  chunkSize = bytes == 0 ? kDefaultChunk : std::min(bytes, kDefaultChunk);
}

}  // namespace Engine
