#include "core/VpnConfiguration.h"
#include "SampleConfig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace quorvane::service {

namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

std::vector<std::string> linesOf(const std::string &text) {
    std::istringstream stream(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string fileText(const char *path) {
    const std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

const Ipv4Address remote = *Ipv4Address::parse("203.0.113.5");

TEST(ClientConfiguration, ByteForByteOverUdp) {
    const Config config = test::sampleConfig();
    EXPECT_EQ(clientConfiguration(config.vpn, *config.vpn.udp, remote, test::samplePem),
              fileText(CLIENT_CONFIGURATION));
}

TEST(ClientConfiguration, OverTcp) {
    const Config config = test::sampleConfig();
    const auto lines = linesOf(clientConfiguration(config.vpn, *config.vpn.tcp, remote, test::samplePem));
    EXPECT_THAT(lines, Contains("proto tcp-client"));
    EXPECT_THAT(lines, Contains("remote 203.0.113.5 443"));
    EXPECT_THAT(lines, Not(Contains(StartsWith("explicit-exit-notify"))));
}

TEST(ClientConfiguration, OptionalSettings) {
    Config config = test::sampleConfig();
    config.vpn.blockIpv6 = false;
    config.vpn.certificateName.clear();
    const auto lines = linesOf(clientConfiguration(config.vpn, *config.vpn.udp, remote, test::samplePem));
    EXPECT_THAT(lines, Contains("redirect-gateway def1"));
    EXPECT_THAT(lines, Not(Contains(HasSubstr("ipv6"))));
    EXPECT_THAT(lines, Not(Contains(StartsWith("verify-x509-name"))));
}

TEST(PemCertificates, ReturnsTheBlocksOnly) {
    const std::string block = "-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----";
    EXPECT_EQ(pemCertificates("Subject: CN=x\n" + block + "\njunk\n" + block), block + '\n' + block + '\n');
    EXPECT_EQ(pemCertificates("-----BEGIN CERTIFICATE-----\r\nAAAA\r\n-----END CERTIFICATE-----\r\n"),
              block + '\n');
    EXPECT_EQ(pemCertificates("-----BEGIN CERTIFICATE-----\nAAAA\n"), "");
    EXPECT_EQ(pemCertificates("-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n"), "");
    EXPECT_EQ(pemCertificates(""), "");
}

TEST(ServerConfiguration, ByteForByteOverUdp) {
    Config config = test::sampleConfig();
    config.vpn.dns = {*Ipv4Address::parse("8.8.8.8"), *Ipv4Address::parse("8.8.4.4")};
    EXPECT_EQ(
        serverConfiguration(config.vpn, *config.vpn.udp, "/run/x/clients.crt", "/run/x/management-udp.sock"),
        "proto udp\n"
        "multihome\n"
        "explicit-exit-notify 1\n"
        "port 1194\n"
        "dev qrv-udp\n"
        "dev-type tun\n"
        "topology subnet\n"
        "server 10.8.0.0 255.255.0.0 nopool\n"
        "ca \"/run/x/clients.crt\"\n"
        "cert \"/pki/vpn.crt\"\n"
        "key \"/pki/vpn.key\"\n"
        "dh none\n"
        "verify-client-cert require\n"
        "username-as-common-name\n"
        "duplicate-cn\n"
        "persist-key\n"
        "data-ciphers AES-256-GCM:CHACHA20-POLY1305\n"
        "tls-version-min 1.2\n"
        "management \"/run/x/management-udp.sock\" unix\n"
        "management-client\n"
        "management-client-auth\n"
        "management-hold\n"
        "reneg-sec 3600\n"
        "ping 10\n"
        "ping-restart 120\n"
        "push \"ping 10\"\n"
        "push \"ping-exit 60\"\n"
        "push \"dhcp-option DNS 8.8.8.8\"\n"
        "push \"dhcp-option DNS 8.8.4.4\"\n"
        "verb 3\n");
}

TEST(ServerConfiguration, OverTcp) {
    const Config config = test::sampleConfig();
    const auto lines = linesOf(
        serverConfiguration(config.vpn, *config.vpn.tcp, "/run/x/clients.crt", "/run/x/management-tcp.sock"));
    EXPECT_THAT(lines, Contains("proto tcp-server"));
    EXPECT_THAT(lines, Contains("tcp-nodelay"));
    EXPECT_THAT(lines, Contains("server 10.9.0.0 255.255.0.0 nopool"));
    EXPECT_THAT(lines, Not(Contains("multihome")));
    EXPECT_THAT(lines, Not(Contains(StartsWith("explicit-exit-notify"))));
}

TEST(ServerLimits, ByteForByteOverUdp) {
    const Config config = test::sampleConfig();
    EXPECT_EQ(serverLimits(config.limits.vpn, *config.vpn.udp, "/run/x/control.key"),
              "tls-crypt-v2 \"/run/x/control.key\" force-cookie\n"
              "hand-window 10\n"
              "max-clients 69632\n"
              "connect-freq-initial 20000 1\n");
}

TEST(ServerLimits, OverTcpAndInASmallNetwork) {
    Config config = test::sampleConfig();
    config.vpn.tcp->network = *Ipv4Network::parse("10.9.0.0/24");
    config.vpn.udp->network = *Ipv4Network::parse("10.8.0.0/24");
    config.limits.vpn.unfinished = 100;
    EXPECT_EQ(serverLimits(config.limits.vpn, *config.vpn.tcp, "/k"), "tls-crypt-v2 \"/k\" force-cookie\n"
                                                                      "hand-window 10\n"
                                                                      "max-clients 356\n");
    EXPECT_THAT(linesOf(serverLimits(config.limits.vpn, *config.vpn.udp, "/k")),
                Contains("connect-freq-initial 1000 1"));
}

} // namespace

} // namespace quorvane::service
