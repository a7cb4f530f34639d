#include "engine/platform/Crypto.h"

#include <gtest/gtest.h>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <climits>

#include "engine/core/Exceptions.h"

namespace Engine {
namespace {

using Bytes = Crypto::Bytes;

Bytes FromHex(std::string_view hex) {
  Bytes out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return out;
}

Bytes FromText(std::string_view text) { return Bytes(text.begin(), text.end()); }

TEST(CryptoTest, Md5Rfc1321Suite) {
  struct Case {
    const char* input;
    const char* digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Crypto::Md5Hex(c.input), c.digest) << c.input;
    EXPECT_EQ(Crypto::HexLower(Crypto::Md5(FromText(c.input))), c.digest);
  }
  EXPECT_EQ(Crypto::Md5HexUpper("abc"), "900150983CD24FB0D6963F7D28E17F72");
}

TEST(CryptoTest, ShaKnownAnswers) {
  EXPECT_EQ(Crypto::HexLower(Crypto::Sha1(FromText("abc"))), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(Crypto::HexLower(Crypto::Sha256(FromText("abc"))),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(CryptoTest, Pbkdf2Sha1Rfc6070) {
  struct Case {
    std::string password;
    std::string salt;
    int iterations;
    std::size_t length;
    const char* key;
  } cases[] = {
      {"password", "salt", 1, 20, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
      {"password", "salt", 2, 20, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
      {"password", "salt", 4096, 20, "4b007901b765489abead49d926f721d065a429c1"},
      {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
       "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
      {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16, "56fa6aa75548099dcc37d7f03425e0c3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Crypto::HexLower(Crypto::Pbkdf2Sha1(c.password, FromText(c.salt), c.iterations, c.length)), c.key)
        << c.password << " " << c.iterations;
  }
  EXPECT_THROW(Crypto::Pbkdf2Sha1("p", {}, 0, 8), ArgumentOutOfRangeException);
}

// FIPS 81, CBC mode example ("Now is the time for all ").
TEST(CryptoTest, DesCbcKnownAnswerAndPadding) {
  Bytes key = FromHex("0123456789abcdef");
  Bytes iv = FromHex("1234567890abcdef");
  Bytes plain = FromText("Now is the time for all ");
  Bytes cipher = Crypto::DesCbcEncrypt(key, iv, plain);
  ASSERT_EQ(cipher.size(), 32u);  // 24 bytes + one full block of PKCS#7 padding
  EXPECT_EQ(Crypto::HexLower(Bytes(cipher.begin(), cipher.begin() + 24)),
            "e5c7cdde872bf27c43e934008c389c0f683788499a7c05f6");
  EXPECT_EQ(Crypto::DesCbcDecrypt(key, iv, cipher), plain);
  // A text of n bytes gives 8 * (n / 8 + 1) bytes.
  EXPECT_EQ(Crypto::DesCbcEncrypt(key, iv, FromText("abc")).size(), 8u);
  EXPECT_EQ(Crypto::DesCbcEncrypt(key, iv, {}).size(), 8u);
}

// DES comes from a private library context: using it loads no legacy provider
// into the process's default context, where DES stays unavailable.
TEST(CryptoTest, DesLeavesTheDefaultContextAlone) {
  if (OSSL_PROVIDER_available(nullptr, "legacy") == 1) {
    GTEST_SKIP() << "the system configuration loads the legacy provider";
  }
  Bytes key = FromHex("0123456789abcdef");
  EXPECT_EQ(Crypto::DesCbcDecrypt(key, key, Crypto::DesCbcEncrypt(key, key, FromText("x"))), FromText("x"));
  EXPECT_EQ(OSSL_PROVIDER_available(nullptr, "legacy"), 0);
  EVP_CIPHER* des = EVP_CIPHER_fetch(nullptr, "DES-CBC", nullptr);
  EXPECT_EQ(des, nullptr);
  EVP_CIPHER_free(des);
  ERR_clear_error();
  // The ciphers of the default provider still work as before.
  EXPECT_EQ(Crypto::Aes256CbcEncrypt(Bytes(32, 1), Bytes(16, 2), {}).size(), 16u);
}

TEST(CryptoTest, DesCbcRefusesBadInput) {
  Bytes key = FromHex("0123456789abcdef");
  Bytes iv = FromHex("1234567890abcdef");
  Bytes cipher = Crypto::DesCbcEncrypt(key, iv, FromText("secret value"));
  EXPECT_FALSE(Crypto::DesCbcDecrypt(key, iv, {}).has_value());
  EXPECT_FALSE(Crypto::DesCbcDecrypt(key, iv, Bytes(cipher.begin(), cipher.end() - 1)).has_value());
  EXPECT_FALSE(Crypto::DesCbcDecrypt(Bytes(7, 1), iv, cipher).has_value());
  Bytes tampered = cipher;
  tampered.back() ^= 0xFF;  // breaks the padding of the last block
  auto result = Crypto::DesCbcDecrypt(key, iv, tampered);
  EXPECT_TRUE(!result.has_value() || *result != FromText("secret value"));
  EXPECT_THROW(Crypto::DesCbcEncrypt(Bytes(16, 0), iv, {}), ArgumentException);
}

TEST(CryptoTest, Aes256KnownAnswers) {
  // FIPS-197 appendix C.3: with a zero IV the first CBC block is the plain block cipher.
  Bytes key = FromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
  Bytes cipher = Crypto::Aes256CbcEncrypt(key, Bytes(16, 0), FromHex("00112233445566778899aabbccddeeff"));
  EXPECT_EQ(Crypto::HexLower(Bytes(cipher.begin(), cipher.begin() + 16)), "8ea2b7ca516745bfeafc49904b496089");
  // SP 800-38A F.2.5, CBC-AES256.Encrypt, first two blocks.
  Bytes key2 = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
  Bytes plain = FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
  Bytes cbc = Crypto::Aes256CbcEncrypt(key2, iv, plain);
  ASSERT_EQ(cbc.size(), 48u);
  EXPECT_EQ(Crypto::HexLower(Bytes(cbc.begin(), cbc.begin() + 32)),
            "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d");
  EXPECT_EQ(Crypto::Aes256CbcDecrypt(key2, iv, cbc), plain);
  EXPECT_FALSE(Crypto::Aes256CbcDecrypt(key2, iv, Bytes(cbc.begin(), cbc.begin() + 40)).has_value());
}

TEST(CryptoTest, LegacyDeriveBytesIsOneStream) {
  Bytes salt = FromText("saltsalt");
  // PBKDF1 (RFC 8018 5.1): the first block is SHA-1 applied `iterations` times.
  Bytes expected = FromText("password");
  expected.insert(expected.end(), salt.begin(), salt.end());
  for (int i = 0; i < 100; ++i) expected = Crypto::Sha1(expected);
  Bytes stream = Crypto::LegacyDeriveBytes("password", salt, 100, 48);
  EXPECT_EQ(Bytes(stream.begin(), stream.begin() + 20), expected);
  // Past 20 bytes: SHA-1 of "1" and then the base value (99 rounds).
  Bytes base = FromText("password");
  base.insert(base.end(), salt.begin(), salt.end());
  for (int i = 0; i < 99; ++i) base = Crypto::Sha1(base);
  Bytes second = FromText("1");
  second.insert(second.end(), base.begin(), base.end());
  second = Crypto::Sha1(second);
  EXPECT_EQ(Bytes(stream.begin() + 20, stream.begin() + 40), second);
  EXPECT_EQ(Crypto::LegacyDeriveBytes("password", salt, 100, 32), Bytes(stream.begin(), stream.begin() + 32));
}

TEST(CryptoTest, RandomBytesDiffer) {
  Bytes a = Crypto::RandomBytes(16);
  Bytes b = Crypto::RandomBytes(16);
  EXPECT_EQ(a.size(), 16u);
  EXPECT_NE(a, b);
  EXPECT_TRUE(Crypto::RandomBytes(0).empty());
}

// OpenSSL takes an int count a call; larger data goes in pieces. Small pieces
// here stand for that: the result is the one of a single call.
TEST(CryptoTest, DataInPiecesGivesTheSameCipherText) {
  Bytes data(5000);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7);
  const Bytes desKey(8, 1), desIv(8, 2), aesKey(32, 3), aesIv(16, 4);
  const Bytes des = Crypto::DesCbcEncrypt(desKey, desIv, data);
  const Bytes aes = Crypto::Aes256CbcEncrypt(aesKey, aesIv, data);
  for (std::size_t piece : {1u, 7u, 16u, 1000u}) {
    SCOPED_TRACE(piece);
    Crypto::SetChunkSizeForTests(piece);
    EXPECT_EQ(Crypto::DesCbcEncrypt(desKey, desIv, data), des);
    EXPECT_EQ(Crypto::DesCbcDecrypt(desKey, desIv, des), data);
    EXPECT_EQ(Crypto::Aes256CbcEncrypt(aesKey, aesIv, data), aes);
    EXPECT_EQ(Crypto::Aes256CbcDecrypt(aesKey, aesIv, aes), data);
    const Bytes random = Crypto::RandomBytes(100);
    EXPECT_EQ(random.size(), 100u);
    EXPECT_NE(random, Bytes(100, 0));
  }
  Crypto::SetChunkSizeForTests(0);
}

// PBKDF2 counts in int: a longer request is refused before anything is allocated.
TEST(CryptoTest, Pbkdf2RefusesSizesAboveInt) {
  EXPECT_THROW(Crypto::Pbkdf2Sha1("p", FromText("salt"), 1, std::size_t{INT_MAX} + 1), ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace Engine
