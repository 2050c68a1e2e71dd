#include "setup/Pki.h"

#include <gtest/gtest.h>

namespace quorvane::service {

namespace {

using std::chrono::hours;

constexpr hours day{24};

class PkiTest : public testing::Test {
protected:
    PkiTest() : m_now(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now())) {
        m_authority.key = Pki::newKey().value();
        m_authority.certificate =
            Pki::authorityCertificate(m_authority.key, "Authority", 100 * day, m_now).value();
        m_key = Pki::newKey().value();
    }

    [[nodiscard]] std::string server(const std::string &host, hours life) const {
        return Pki::serverCertificate(m_authority, m_key, {"server", host, life}, m_now).value();
    }

    Pki::Time m_now;
    Pki::Pair m_authority;
    std::string m_key;
};

TEST_F(PkiTest, EveryKeyIsAnother) {
    EXPECT_NE(m_key, m_authority.key);
    EXPECT_EQ(m_key.rfind("-----BEGIN PRIVATE KEY-----\n", 0), 0U);
}

TEST_F(PkiTest, ACertificateBelongsToItsKeyAndItsAuthority) {
    const std::string certificate = server("vpn.example.org", 10 * day);
    EXPECT_TRUE(Pki::belongsTo(m_key, certificate));
    EXPECT_FALSE(Pki::belongsTo(m_authority.key, certificate));
    EXPECT_TRUE(Pki::isSignedBy(certificate, m_authority.certificate));
    const std::string other = Pki::authorityCertificate(m_key, "Authority", day, m_now).value();
    EXPECT_FALSE(Pki::isSignedBy(certificate, other));
}

TEST_F(PkiTest, ACertificateIsForItsHostOnly) {
    const std::string named = server("vpn.example.org", day);
    EXPECT_TRUE(Pki::isFor(named, "vpn.example.org"));
    EXPECT_FALSE(Pki::isFor(named, "www.example.org"));
    EXPECT_FALSE(Pki::isFor(named, "server")) << "the common name does not count";
    const std::string numbered = server("192.0.2.10", day);
    EXPECT_TRUE(Pki::isFor(numbered, "192.0.2.10"));
    EXPECT_FALSE(Pki::isFor(numbered, "192.0.2.11"));
    EXPECT_FALSE(Pki::isFor("text", "vpn.example.org"));
}

TEST_F(PkiTest, NoCertificateOutlivesItsAuthority) {
    const auto inTime = Pki::validity(server("a.example", 30 * day)).value();
    EXPECT_EQ(inTime.end, m_now + 30 * day);
    EXPECT_EQ(inTime.begin, m_now - hours(1));
    EXPECT_EQ(Pki::validity(server("a.example", 1000 * day)).value().end, m_now + 100 * day);
}

TEST_F(PkiTest, TheEndIsNearInTheLastThird) {
    const Pki::Validity validity{m_now, m_now + 90 * day};
    EXPECT_FALSE(validity.isNearItsEnd(m_now + 60 * day));
    EXPECT_TRUE(validity.isNearItsEnd(m_now + 60 * day + hours(1)));
    EXPECT_TRUE(validity.isNearItsEnd(m_now + 91 * day));
}

TEST_F(PkiTest, WhatIsNoPemIsAFailure) {
    EXPECT_FALSE(Pki::validity("text"));
    EXPECT_FALSE(Pki::authorityCertificate("text", "Authority", day, m_now));
    EXPECT_FALSE(Pki::serverCertificate({"text", m_authority.key}, m_key, {"server", "", day}, m_now));
    EXPECT_FALSE(Pki::serverCertificate(m_authority, "text", {"server", "", day}, m_now));
    EXPECT_FALSE(Pki::serverCertificate(m_authority, m_key, {std::string(65, 'x'), "", day}, m_now))
        << "a common name has at most 64 characters";
}

} // namespace

} // namespace quorvane::service
