#include "core/ControlKey.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <sstream>
#include <sys/stat.h>

namespace quorvane::service {

namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;
using Bytes = std::vector<std::uint8_t>;

const std::chrono::system_clock::time_point someTime{std::chrono::seconds(0x0102030405)};

ControlKey::Bytes someBytes() {
    ControlKey::Bytes bytes{};
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{1});
    return bytes;
}

/// The content of the PEM block in the client's block.
Bytes clientKeyOf(const std::string &block) {
    const std::unique_ptr<BIO, decltype(&BIO_free_all)> bio(
        BIO_new_mem_buf(block.data() + 15, static_cast<int>(block.size() - 15)), &BIO_free_all);
    char *name = nullptr;
    char *header = nullptr;
    unsigned char *data = nullptr;
    long length = 0;
    EXPECT_EQ(PEM_read_bio(bio.get(), &name, &header, &data, &length), 1);
    EXPECT_STREQ(name, "OpenVPN tls-crypt-v2 client key");
    Bytes bytes(data, data + length);
    OPENSSL_free(name);
    OPENSSL_free(header);
    OPENSSL_free(data);
    return bytes;
}

/// Undoes the encryption of a wrapped key.
Bytes decrypted(const ControlKey::Bytes &key, const Bytes &wrapped) {
    const std::size_t length = wrapped.size() - 34;
    Bytes plain(length);
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> cipher(EVP_CIPHER_CTX_new(),
                                                                                 &EVP_CIPHER_CTX_free);
    int written = 0;
    EVP_DecryptInit_ex(cipher.get(), EVP_aes_256_ctr(), nullptr, key.data(), wrapped.data());
    EVP_DecryptUpdate(cipher.get(), plain.data(), &written, wrapped.data() + 32, static_cast<int>(length));
    return plain;
}

class ControlKeyFile : public testing::Test {
protected:
    ControlKeyFile() { std::filesystem::create_directories(m_folder); }

    ~ControlKeyFile() override { std::filesystem::remove_all(m_folder); }

    [[nodiscard]] std::string text() const {
        std::ostringstream text;
        text << std::ifstream(m_path).rdbuf();
        return text.str();
    }

    std::string m_folder = testing::TempDir() + "control-key-" + std::to_string(getpid());
    std::string m_path = m_folder + "/control.key";
};

TEST(ControlKey, WrapsAClientKeyWithItsTime) {
    const ControlKey key(someBytes());
    const std::string block = key.clientBlock(someTime);
    EXPECT_THAT(block, StartsWith("<tls-crypt-v2>\n-----BEGIN OpenVPN tls-crypt-v2 client key-----\n"));
    EXPECT_THAT(block, EndsWith("-----END OpenVPN tls-crypt-v2 client key-----\n</tls-crypt-v2>\n"));
    const Bytes content = clientKeyOf(block);
    ASSERT_EQ(content.size(), 256U + 32 + 256 + 9 + 2);
    EXPECT_EQ((Bytes{content.end() - 2, content.end()}), (Bytes{1, 43})) << "length of the wrapped key";
    const Bytes plain = decrypted(someBytes(), Bytes(content.begin() + 256, content.end()));
    EXPECT_EQ(Bytes(plain.begin(), plain.begin() + 256), Bytes(content.begin(), content.begin() + 256));
    EXPECT_EQ(Bytes(plain.begin() + 256, plain.end()), (Bytes{1, 0, 0, 0, 1, 2, 3, 4, 5}));
}

TEST(ControlKey, EveryClientKeyIsAnother) {
    const ControlKey key(someBytes());
    EXPECT_NE(clientKeyOf(key.clientBlock(someTime)), clientKeyOf(key.clientBlock(someTime)));
}

TEST_F(ControlKeyFile, IsMadeOnceAndForItsOwnerOnly) {
    ASSERT_TRUE(ControlKey::loadOrMake(m_path).ok());

    struct stat state {};

    ASSERT_EQ(stat(m_path.c_str(), &state), 0);
    EXPECT_EQ(state.st_mode & 0777, 0600U);
    const std::string made = text();
    EXPECT_THAT(made, StartsWith("-----BEGIN OpenVPN tls-crypt-v2 server key-----\n"));
    ASSERT_TRUE(ControlKey::loadOrMake(m_path).ok());
    EXPECT_EQ(text(), made);
}

TEST_F(ControlKeyFile, ThatOthersCanReadIsRefused) {
    ASSERT_TRUE(ControlKey::loadOrMake(m_path).ok());
    ASSERT_EQ(chmod(m_path.c_str(), 0644), 0);
    const auto key = ControlKey::load(m_path);
    ASSERT_FALSE(key.ok());
    EXPECT_THAT(key.error(), HasSubstr("mode 600"));
}

TEST_F(ControlKeyFile, ThatIsALinkOrMissingIsRefused) {
    EXPECT_FALSE(ControlKey::load(m_path).ok());
    ASSERT_TRUE(ControlKey::loadOrMake(m_path).ok());
    const std::string link = m_folder + "/link";
    std::filesystem::create_symlink(m_path, link);
    EXPECT_FALSE(ControlKey::load(link).ok());
    EXPECT_TRUE(ControlKey::load(m_path).ok());
}

TEST_F(ControlKeyFile, WithAnotherContentIsRefused) {
    ASSERT_TRUE(ControlKey::loadOrMake(m_path).ok());
    const std::string good = text();
    std::string shortened = good;
    shortened.erase(good.find('\n') + 1, 64);
    for (const std::string &bad :
         {std::string(), std::string("x"), shortened, good.substr(0, good.size() / 2),
          std::string("-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n")}) {
        std::ofstream(m_path, std::ios::trunc) << bad;
        EXPECT_FALSE(ControlKey::load(m_path).ok()) << bad;
    }
    std::ofstream(m_path, std::ios::trunc) << good;
    EXPECT_TRUE(ControlKey::load(m_path).ok());
}

} // namespace

} // namespace quorvane::service
