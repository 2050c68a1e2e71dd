#include "UnprintedOptions.h"

#include "Fuzz.h"
#include "OpenVpnRecorder.h"
#include "guard/AllowList.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

using namespace quorvane::guard;

namespace {

constexpr std::string_view certificate = R"(-----BEGIN CERTIFICATE-----
MIIBcDCCARWgAwIBAgIUcbEEViqNTKnOaJZplw3Fa1O/H40wCgYIKoZIzj0EAwIw
DDEKMAgGA1UEAwwBeTAgFw0yNjExMjMwMzQzNDJaGA8yMTI2MTAzMDAzNDM0Mlow
DDEKMAgGA1UEAwwBeTBZMBMGByqGSM49AgEGCCqGSM49AwEHA0IABE1hTnSiqur5
QYKruaMkSfs5sT+WqteqmTSB5uIleJQ+KuVA2dZylenCNZkb8GErDriiKt6CRx1D
D0auHxL0KIqjUzBRMB0GA1UdDgQWBBTMrmPS/fUnPsJgTC9v4zINEj6XADAfBgNV
HSMEGDAWgBTMrmPS/fUnPsJgTC9v4zINEj6XADAPBgNVHRMBAf8EBTADAQH/MAoG
CCqGSM49BAMCA0kAMEYCIQCQLyuLN1BGnXA70K1DAlw1Kfu75l8Sp3Vh7tjTzEHt
hgIhAMlI7EAwoqhpP9WhO1r+uBQGS7TB5wh0XAYD+rr4kiLQ
-----END CERTIFICATE-----
)";

/// Belongs to the certificate; of no other use.
constexpr std::string_view privateKey = R"(-----BEGIN ENCRYPTED PRIVATE KEY-----
MIHsMFcGCSqGSIb3DQEFDTBKMCkGCSqGSIb3DQEFDDAcBAg5A0U3Ne/3xwICCAAw
DAYIKoZIhvcNAgkFADAdBglghkgBZQMEAQIEEBiQYGJa5ayU4GLnp0hySqUEgZBs
3Q+8zjL1X15YPQhSm3nZXsFMyBJWZ1yElG5VDv/hHf9ulzM4hGkoMif4pMO9JT84
nDGq2l0ZTrfJbEqWZO9A+Izo8ty6tojBTLeejg2W5pxW9QrOWkE2ajkvrGn3W+V1
jUxhRiW7EmZI9orG15a/acNNstowfKWrfRHjKTlEHYwab4bFVuU2qe44qh8ZlWQ=
-----END ENCRYPTED PRIVATE KEY-----
)";

constexpr std::array<std::string_view, 7> blockNames{"ca",       "cert",      "key",         "extra-certs",
                                                     "tls-auth", "tls-crypt", "tls-crypt-v2"};
constexpr std::array<std::string_view, 4> gatewayFlags{"def1", "ipv6", "bypass-dhcp", "block-local"};

/// The flags of both lists of routes.
using RouteFlags = std::pair<unsigned, unsigned>;

struct NamedText {
    std::string name;
    std::string text;

    bool operator==(const NamedText &) const = default;
};

/// What OpenVPN has read, or what it must have read.
struct Recorded {
    std::vector<NamedText> blocks;
    std::vector<std::string> variables; ///< of "dhcp-option"
    std::pair<int, int> renegotiation;  ///< "reneg-sec"
    RouteFlags routes;                  ///< "redirect-gateway"
    bool isIpv6Blocked = false;
    bool isComplete = false; ///< OpenVPN has read the whole configuration
};

std::string decoded(std::string_view digits) {
    std::string text;
    for (; digits.size() >= 2; digits.remove_prefix(2)) {
        unsigned byte = 0;
        const auto read = std::from_chars(digits.data(), digits.data() + 2, byte, 16);
        must(read.ptr == digits.data() + 2, "the recorder writes hexadecimal digits");
        text += static_cast<char>(byte);
    }
    return text;
}

/// The rest of a line of the recorder that begins so.
std::optional<std::string> restOf(const std::string &line, std::string_view begin) {
    return line.starts_with(begin) ? std::optional(line.substr(begin.size())) : std::nullopt;
}

template <typename Number>
std::pair<Number, Number> numbersIn(const std::string &text) {
    std::pair<Number, Number> numbers;
    const char *end = text.data() + text.size();
    const auto first = std::from_chars(text.data(), end, numbers.first);
    must(first.ptr < end && std::from_chars(first.ptr + 1, end, numbers.second).ptr == end,
         "the recorder writes two numbers");
    return numbers;
}

Recorded readRecorded(const OpenVpnOutput &output) {
    Recorded recorded;
    std::set<std::string> options;
    const auto isFirst = [&options](const char *name) {
        return options.insert(name).second;
    };
    for (const std::string &line : output.recorded) {
        bool isUnique = true;
        if (const auto block = restOf(line, "block: </")) {
            const auto end = block->find("> ");
            recorded.blocks.push_back({block->substr(0, end), decoded(block->substr(end + 2))});
        } else if (const auto variable = restOf(line, "variable: ")) {
            recorded.variables.push_back(*variable);
        } else if (const auto seconds = restOf(line, "reneg-sec: ")) {
            recorded.renegotiation = numbersIn<int>(*seconds);
            isUnique = isFirst("reneg-sec");
        } else if (const auto flags = restOf(line, "redirect-gateway: ")) {
            recorded.routes = numbersIn<unsigned>(*flags);
            isUnique = isFirst("redirect-gateway");
        } else if (const auto isBlocked = restOf(line, "block-ipv6: ")) {
            must(*isBlocked == "0" || *isBlocked == "1", "the recorder writes a truth value");
            recorded.isIpv6Blocked = *isBlocked == "1";
            isUnique = isFirst("block-ipv6");
        } else {
            must(line == "all options", "each line of the recorder is known");
            recorded.isComplete = true;
        }
        must(isUnique, "the recorder finds an option at one place");
    }
    must(options.size() == (recorded.isComplete ? 3 : 0), "the recorder finds all options");
    return recorded;
}

/// Without the carriage returns at the ends of lines, which the guard's copy leaves out.
std::string withoutReturns(std::string text) {
    for (auto at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
        text.erase(at, 1);
    }
    return text;
}

/// What OpenVPN has read from a configuration of this line alone.
Recorded recordedOf(const std::string &line) {
    return readRecorded(outputOf("client\n" + line + "\n", Probe::Settings));
}

const Recorded &defaults() {
    static const Recorded values = recordedOf("");
    return values;
}

RouteFlags joined(RouteFlags some, RouteFlags others) {
    return {some.first | others.first, some.second | others.second};
}

/// How OpenVPN notes a flag of "redirect-gateway", learnt from OpenVPN.
RouteFlags flagsFor(const std::string &name) {
    static const auto learnt = [] {
        std::map<std::string, RouteFlags, std::less<>> flags;
        std::set<RouteFlags> values{defaults().routes};
        for (const auto flag : gatewayFlags) {
            const auto [place, isNew] =
                flags.emplace(flag, recordedOf("redirect-gateway " + std::string(flag)).routes);
            must(isNew && values.insert(place->second).second, "each flag is noted in its own way");
        }
        return flags;
    }();
    const auto found = learnt.find(name);
    must(found != learnt.end(), "each flag that the guard allows is known");
    return found->second;
}

/// What OpenVPN must have read.
Recorded expectedOf(const std::vector<Directive> &directives) {
    Recorded expected = defaults();
    for (const Directive &directive : directives) {
        const std::string &name = directive.name();
        const auto &tokens = directive.tokens;
        if (directive.block && !directive.block->empty()) {
            expected.blocks.push_back({name, *directive.block});
        } else if (name == "dhcp-option") {
            expected.variables.push_back("foreign_option_" + std::to_string(expected.variables.size() + 1) +
                                         "=dhcp-option DNS " + tokens[2]);
        } else if (name == "reneg-sec") {
            expected.renegotiation.first = std::stoi(tokens[1]);
            if (tokens.size() > 2) {
                expected.renegotiation.second = std::stoi(tokens[2]);
            }
        } else if (name == "redirect-gateway") {
            for (std::size_t number = 1; number < tokens.size(); ++number) {
                expected.routes = joined(expected.routes, flagsFor(tokens[number]));
            }
        } else if (name == "block-ipv6") {
            expected.isIpv6Blocked = true;
        }
    }
    return expected;
}

/// Prints where two lists of blocks differ, and ends the run.
void mustBeEqual(const std::vector<NamedText> &read, const std::vector<NamedText> &expected) {
    for (std::size_t number = 0; read != expected && number < std::max(read.size(), expected.size());
         ++number) {
        const NamedText none{"none", ""};
        const NamedText &one = number < read.size() ? read[number] : none;
        const NamedText &other = number < expected.size() ? expected[number] : none;
        if (!(one == other)) {
            std::fprintf(stderr, "--- block %zu, OpenVPN: %s\n%s\n--- the guard: %s\n%s\n", number,
                         one.name.c_str(), one.text.c_str(), other.name.c_str(), other.text.c_str());
        }
    }
    must(read == expected, "OpenVPN has read the blocks that the guard read");
}

bool isCompared(const Directive &directive) {
    const std::string &name = directive.name();
    return name == "dhcp-option" || name == "reneg-sec" || name == "redirect-gateway" || name == "block-ipv6";
}

Compared compareOne(const Recorded &recorded, Recorded expected, const std::vector<Directive> &directives) {
    if (!recorded.isComplete) {
        // OpenVPN has refused a directive and read nothing that follows it.
        expected.blocks.resize(std::min(expected.blocks.size(), recorded.blocks.size()));
    }
    mustBeEqual(recorded.blocks, expected.blocks);
    Compared compared;
    compared.blocks = static_cast<unsigned>(recorded.blocks.size());
    if (recorded.isComplete) {
        must(recorded.variables == expected.variables, "OpenVPN has the name servers that the guard read");
        must(recorded.renegotiation == expected.renegotiation, "OpenVPN has both values of reneg-sec");
        must(recorded.routes == expected.routes, "OpenVPN has the flags of redirect-gateway");
        must(recorded.isIpv6Blocked == expected.isIpv6Blocked, "OpenVPN blocks IPv6 as the guard read");
        compared.options = static_cast<unsigned>(std::ranges::count_if(directives, isCompared));
        compared.isWhole = true;
    }
    return compared;
}

bool isAnswered(const Directive &directive) {
    return directive.name() == "auth-retry" || directive.name() == "auth-nocache";
}

std::string lineOf(const std::string &text, std::size_t number) {
    std::size_t begin = 0;
    for (; number > 1; --number) {
        begin = text.find('\n', begin) + 1;
    }
    return text.substr(begin, text.find('\n', begin) - begin) + "\n";
}

/// The times between tries of a server: of the first tries, and at most.
using RetryTimes = std::pair<int, int>;

constexpr int longestFirstRetry = 65535; ///< seconds, OpenVPN's own limit

struct Retries {
    std::vector<RetryTimes> common; ///< one pair
    std::vector<RetryTimes> blocks; ///< of the connection blocks, in any order
};

Retries retriesIn(const OpenVpnOutput &output) {
    Retries retries;
    for (const std::string &line : output.recorded) {
        if (const auto common = restOf(line, "connect-retry: ")) {
            retries.common.push_back(numbersIn<int>(*common));
        } else if (const auto block = restOf(line, "connect-retry of a block: ")) {
            retries.blocks.push_back(numbersIn<int>(*block));
        }
    }
    must(retries.common.size() == 1, "the recorder finds an option at one place");
    std::ranges::sort(retries.blocks);
    return retries;
}

/// Appends the lines of `text` that set these times, and the number by which they are found.
std::string retryLines(const std::string &text, const std::vector<Directive> &directives, RetryTimes &times,
                       Compared &compared) {
    std::string lines;
    for (const Directive &directive : directives) {
        if (directive.name() == "connect-retry") {
            lines += lineOf(text, directive.line);
            // OpenVPN lowers the first and raises the second.
            times.first = std::min(std::stoi(directive.tokens[1]), longestFirstRetry);
            if (directive.tokens.size() > 2) {
                times.second = std::max(std::stoi(directive.tokens[2]), times.first);
            }
            ++compared.options;
        }
    }
    return lines + "connect-timeout " + std::to_string(recorder::connectTimeout) + "\n";
}

std::string blockOf(std::string_view name, std::string_view text) {
    return '<' + std::string(name) + ">\n" + std::string(text) + "</" + std::string(name) + ">\n";
}

} // namespace

const std::string &callThatCopiesBlocks() {
    static const std::string call = [] {
        static constexpr std::string_view text = "the first line\nthe second line\n";
        std::set<std::string> places;
        for (const std::string &line : outputOf(blockOf("ca", text), Probe::Calls).recorded) {
            const auto rest = restOf(line, "call: ");
            const auto end = rest ? rest->find(' ') : 0;
            if (rest && decoded(rest->substr(end + 1)) == text) {
                places.insert(rest->substr(0, end));
            }
        }
        must(places.size() == 1, "one call in OpenVPN copies the text of a block");
        return *places.begin();
    }();
    return call;
}

Compared compareOriginal(const OpenVpnOutput &output, const std::vector<Directive> &directives) {
    Recorded recorded = readRecorded(output);
    for (NamedText &block : recorded.blocks) {
        block.text = withoutReturns(std::move(block.text));
    }
    return compareOne(recorded, expectedOf(directives), directives);
}

Compared compareCopy(const OpenVpnOutput &output, const std::vector<Directive> &directives) {
    Recorded expected = expectedOf(directives);
    auto block = expected.blocks.begin();
    for (const Directive &directive : directives) {
        if (directive.block && !directive.block->empty()) {
            // The copy contains the directives of a connection block in the guard's own form.
            if (directive.name() == "connection") {
                block->text = privateCopy(parseBlock(directive).value());
            }
            ++block;
        }
    }
    std::erase_if(expected.blocks, [](const NamedText &one) { return one.text.empty(); });
    return compareOne(readRecorded(output), expected, directives);
}

Compared compareRetries(const std::string &text, const std::vector<Directive> &directives) {
    std::string lines = "client\nremote 192.0.2.1\n";
    Compared compared;
    static const RetryTimes byDefault = [&lines, &compared] {
        RetryTimes unused;
        return retriesIn(outputOf(lines + retryLines({}, {}, unused, compared), Probe::Retries))
            .common.front();
    }();
    RetryTimes times = byDefault;
    lines += retryLines(text, directives, times, compared);
    Retries expected{{times}, {}};
    for (const Directive &directive : directives) {
        if (directive.name() == "connection") {
            RetryTimes own = times;
            lines +=
                blockOf("connection", "remote 192.0.2.2\n" +
                                          retryLines(text, parseBlock(directive).value(), own, compared));
            expected.blocks.push_back(own);
        }
    }
    if (compared.options == 0) {
        return compared;
    }
    std::ranges::sort(expected.blocks);
    const auto parsed = parse(lines);
    must(parsed.ok(), "the lines alone can be read");
    const OpenVpnReadings readings = readingsOf(lines, privateCopy(parsed.value()), Probe::Retries);
    for (const auto *output : {&readings.original, &readings.copy}) {
        const Retries read = retriesIn(*output);
        must(read.common == expected.common, "OpenVPN tries a server again as the guard read");
        must(read.blocks == expected.blocks, "OpenVPN tries the server of a block again as the guard read");
    }
    return compared;
}

Compared compareAnswers(const std::string &text, const std::vector<Directive> &directives) {
    std::string lines = "client\nremote 192.0.2.1\n";
    std::string retry = "none";
    bool isForgotten = false;
    Compared compared;
    for (const Directive &directive : directives) {
        if (isAnswered(directive)) {
            lines += lineOf(text, directive.line);
            retry = directive.name() == "auth-retry" ? directive.tokens[1] : retry;
            isForgotten = isForgotten || directive.name() == "auth-nocache";
            ++compared.options;
        }
    }
    if (compared.options == 0) {
        return compared;
    }
    lines += blockOf("ca", certificate) + blockOf("cert", certificate) + blockOf("key", privateKey);
    const auto parsed = parse(lines);
    must(parsed && check(parsed.value()), "the lines alone are allowed");
    const OpenVpnOutput output = readingsOf(lines, privateCopy(parsed.value()), Probe::Answers).original;
    must(output.answers.find("SUCCESS: auth-retry=" + retry + "\r\n") != std::string::npos,
         "OpenVPN tries again as the guard read");
    // It has come to the end, and so has used its password.
    must(output.settings.find("failed to find UID for user no-such-user") != std::string::npos,
         "OpenVPN can use its key");
    const bool isKept = output.settings.find("this configuration may cache passwords") != std::string::npos;
    must(isKept != isForgotten, "OpenVPN keeps passwords as the guard read");
    return compared;
}

void checkThatAllIsCompared() {
    std::string text = "client\ndev tun\nremote 192.0.2.1\n";
    for (const auto name : blockNames) {
        text += blockOf(name, "  the text of\n\t" + std::string(name) + " \n\n");
    }
    for (const auto flag : gatewayFlags) {
        text += "redirect-gateway " + std::string(flag) + "\n";
    }
    text += "block-ipv6\ndhcp-option DNS 192.0.2.53\ndhcp-option DNS 2001:db8::53\nreneg-sec 300 55\n";
    text += "connect-retry 2 20\n<connection>\nremote 192.0.2.2\nconnect-retry 3 30\n</connection>\n";
    for (const std::string answered : {"", "auth-retry none\n", "auth-retry nointeract\nauth-nocache\n"}) {
        const std::string whole = text + answered;
        const auto parsed = parse(whole);
        must(parsed && check(parsed.value()), "the configuration with all blocks is allowed");
        const auto readings = readingsOf(whole, privateCopy(parsed.value()), Probe::Settings);
        const Compared compared = compareOriginal(readings.original, parsed.value());
        must(compared.isWhole && compareCopy(readings.copy, parsed.value()).isWhole, "all is read");
        must(compared.blocks == blockNames.size() + 1, "every block is compared");
        must(compared.options == gatewayFlags.size() + 4, "every option is compared");
        const auto lines = static_cast<unsigned>(std::ranges::count(answered, '\n'));
        must(compareRetries(whole, parsed.value()).options == 2, "the times between tries are compared");
        must(compareAnswers(whole, parsed.value()).options == lines, "every answer is compared");
    }
}
