#include "core/ClientAuthority.h"

#include "SampleAuthority.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace quorvane::service {

namespace {

using std::chrono::seconds;
using testing::HasSubstr;

const Grant someGrant{"user1", *Ipv4Address::parse("203.0.113.5"), Protocol::Tcp,
                      Grant::TimePoint(seconds(1700000000)), Grant::TimePoint(seconds(1700000060))};

class ClientAuthorityTest : public testing::Test {
protected:
    ClientAuthorityTest() { std::filesystem::create_directories(m_folder); }

    ~ClientAuthorityTest() override { std::filesystem::remove_all(m_folder); }

    [[nodiscard]] static std::string text(const std::string &path) {
        std::ostringstream text;
        text << std::ifstream(path).rdbuf();
        return text.str();
    }

    /// The text of a new authority's file.
    [[nodiscard]] std::string newText() {
        const std::string path = m_folder + "/another.pem";
        EXPECT_TRUE(ClientAuthority::loadOrMake(path).ok());
        std::string made = text(path);
        std::filesystem::remove(path);
        return made;
    }

    std::string m_folder = testing::TempDir() + "client-authority-" + std::to_string(getpid());
    std::string m_path = m_folder + "/authority.pem";
};

/// True if OpenSSL accepts the client's certificate at the time with one of the authorities.
bool accepts(const std::string &authorities, const std::string &blocks, time_t time) {
    const auto certificate = test::certificateInBlocks(blocks);
    const std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)> store(X509_STORE_new(), &X509_STORE_free);
    const std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(authorities.data(), -1), &BIO_free);
    while (X509 *authority = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)) {
        X509_STORE_add_cert(store.get(), authority);
        X509_free(authority);
    }
    const std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)> context(X509_STORE_CTX_new(),
                                                                                  &X509_STORE_CTX_free);
    X509_STORE_CTX_init(context.get(), store.get(), certificate.get(), nullptr);
    X509_STORE_CTX_set_time(context.get(), 0, time);
    X509_STORE_CTX_set_purpose(context.get(), X509_PURPOSE_SSL_CLIENT);
    return X509_verify_cert(context.get()) == 1;
}

TEST_F(ClientAuthorityTest, SignsACertificateWithTheGrant) {
    const test::SampleAuthority sample;
    const std::string blocks = sample.authority().clientBlocks(someGrant);
    EXPECT_EQ(test::grantInBlocks(blocks), someGrant);
    EXPECT_THAT(blocks, HasSubstr("</cert>\n<key>\n-----BEGIN PRIVATE KEY-----\n"));
    EXPECT_TRUE(blocks.ends_with("-----END PRIVATE KEY-----\n</key>\n"));
    EXPECT_TRUE(accepts(sample.authority().certificates(), blocks, std::time(nullptr)));
}

TEST_F(ClientAuthorityTest, ACertificateDoesNotEnd) {
    const test::SampleAuthority sample;
    const std::string blocks = sample.authority().clientBlocks(someGrant);
    const time_t now = std::time(nullptr);
    constexpr time_t century = 3155760000;
    EXPECT_TRUE(accepts(sample.authority().certificates(), blocks, now + century));
    EXPECT_TRUE(accepts(sample.authority().certificates(), blocks, now - 3600)) << "a clock may be slow";
}

TEST_F(ClientAuthorityTest, EveryCertificateHasAKeyAndANumberOfItsOwn) {
    const test::SampleAuthority sample;
    const auto first = test::certificateInBlocks(sample.authority().clientBlocks(someGrant));
    const auto second = test::certificateInBlocks(sample.authority().clientBlocks(someGrant));
    EXPECT_NE(ASN1_INTEGER_cmp(X509_get0_serialNumber(first.get()), X509_get0_serialNumber(second.get())), 0);
    EXPECT_NE(EVP_PKEY_eq(X509_get0_pubkey(first.get()), X509_get0_pubkey(second.get())), 1);
}

TEST_F(ClientAuthorityTest, TheKeyBelongsToTheCertificate) {
    const test::SampleAuthority sample;
    const std::string blocks = sample.authority().clientBlocks(someGrant);
    const auto certificate = test::certificateInBlocks(blocks);
    const std::string key = blocks.substr(blocks.find("<key>\n") + 6);
    const std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(key.data(), -1), &BIO_free);
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> read(
        PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr), &EVP_PKEY_free);
    EXPECT_EQ(X509_check_private_key(certificate.get(), read.get()), 1);
}

TEST_F(ClientAuthorityTest, AnotherAuthoritysCertificatesAreRefused) {
    const test::SampleAuthority sample;
    const test::SampleAuthority other;
    const std::string blocks = other.authority().clientBlocks(someGrant);
    EXPECT_FALSE(accepts(sample.authority().certificates(), blocks, std::time(nullptr)));
}

TEST_F(ClientAuthorityTest, CertificatesOfEarlierAuthoritiesAreAccepted) {
    const std::string before = newText();
    const auto earlier = ClientAuthority::parse(before);
    const std::string certificateOnly = earlier.value().certificates();
    const auto now = ClientAuthority::parse(newText() + certificateOnly);
    ASSERT_TRUE(now.ok());
    for (const auto *signer : {&earlier, &now}) {
        EXPECT_TRUE(
            accepts(now.value().certificates(), signer->value().clientBlocks(someGrant), std::time(nullptr)));
    }
}

TEST_F(ClientAuthorityTest, ACertificateAloneSignsNothing) {
    const std::string certificates = ClientAuthority::parse(newText()).value().certificates();
    EXPECT_THAT(certificates, Not(HasSubstr("PRIVATE")));
    const auto authority = ClientAuthority::parse(certificates);
    ASSERT_TRUE(authority.ok());
    EXPECT_EQ(authority.value().certificates(), certificates);
    EXPECT_FALSE(authority.value().canSign());
    EXPECT_THROW(static_cast<void>(authority.value().clientBlocks(someGrant)), std::runtime_error);
}

TEST_F(ClientAuthorityTest, OtherContentIsRefused) {
    const std::string good = newText();
    const std::string key = good.substr(good.find("-----BEGIN PRIVATE"));
    const std::string certificate = good.substr(0, good.find("-----BEGIN PRIVATE"));
    const test::SampleAuthority sample;
    const std::string blocks = sample.authority().clientBlocks(someGrant);
    const std::string leaf = blocks.substr(7, blocks.find("</cert>") - 7);
    std::string broken = certificate;
    broken.erase(100, 64);
    const std::vector<std::pair<std::string, std::string>> wrong = {
        {"", "does not contain the certificate"},
        {key, "does not contain the certificate"},
        {broken + key, "does not contain the certificate"},
        {leaf, "does not contain the certificate"},
        {newText().substr(0, certificate.size()) + key, "a key of another certificate"},
        {certificate + "-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n", "cannot be read"}};
    for (const auto &[text, reason] : wrong) {
        const auto authority = ClientAuthority::parse(text);
        ASSERT_FALSE(authority.ok()) << text;
        EXPECT_THAT(authority.error(), HasSubstr(reason));
    }
}

TEST_F(ClientAuthorityTest, AnEncryptedKeyIsRefusedWithoutAQuestion) {
    const std::string certificate = ClientAuthority::parse(newText()).value().certificates();
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), &EVP_PKEY_free);
    const std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    const std::string password = "pass";
    PEM_write_bio_PKCS8PrivateKey(bio.get(), key.get(), EVP_aes_128_cbc(), password.data(),
                                  static_cast<int>(password.size()), nullptr, nullptr);
    char *data = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &data);
    const auto authority =
        ClientAuthority::parse(certificate + std::string(data, static_cast<std::size_t>(length)));
    ASSERT_FALSE(authority.ok());
    EXPECT_THAT(authority.error(), HasSubstr("cannot be read"));
}

TEST_F(ClientAuthorityTest, AFileIsMadeOnceAndForItsOwnerOnly) {
    ASSERT_TRUE(ClientAuthority::loadOrMake(m_path).ok());

    struct stat state {};

    ASSERT_EQ(stat(m_path.c_str(), &state), 0);
    EXPECT_EQ(state.st_mode & 0777, 0600U);
    const std::string made = text(m_path);
    ASSERT_TRUE(ClientAuthority::loadOrMake(m_path).ok());
    EXPECT_EQ(text(m_path), made);
    ASSERT_EQ(chmod(m_path.c_str(), 0644), 0);
    const auto shared = ClientAuthority::load(m_path);
    ASSERT_FALSE(shared.ok());
    EXPECT_THAT(shared.error(), HasSubstr("mode 600"));
}

} // namespace

} // namespace quorvane::service
