#include <gtest/gtest.h>

#include <string>

#include "Net/HttpAddress.h"

namespace engine {
namespace {

TEST(HttpAddressTest, HttpsGoesAnywhereAndPlainHttpOnlyToThisMachineByNameOrNumber) {
    const struct {
        std::string url;
        std::string refusal;
    } cases[] = {
        {"https://config.example.com/TovoZudiz1Android/config.php", ""},
        {"HTTPS://Example.COM", ""},
        {"http://127.0.0.1:8377/TovoZudiz1Android/config.php", ""},
        {"http://127.255.0.9/", ""},
        {"http://localhost/", ""},
        {"http://LocalHost:1/", ""},
        {"http://[::1]:80/", ""},
        {"http://player:password@127.0.0.1/", ""},
        {"http://127.0.0.1./", "plain http goes only to this machine"},
        {"http://localhost./", "plain http goes only to this machine"},
        {"http://127.0.0.1.example.com/", "plain http goes only to this machine"},
        {"http://127.0.0.256/", "plain http goes only to this machine"},
        {"http://example.com#@127.0.0.1/", "plain http goes only to this machine"},
        {"http://127.0.0.1@example.com/", "plain http goes only to this machine"},
        {"http://0.0.0.0:8377/", "plain http goes only to this machine"},
        {"http://192.168.1.20/picture.png", "plain http goes only to this machine"},
        {"http://[::ffff:127.0.0.1]/", "plain http goes only to this machine"},
        {"ftp://127.0.0.1/file", "only http and https are fetched, not \"ftp\""},
        {"file:///etc/passwd", "only http and https are fetched, not \"file\""},
        {"http://", "not an address"},
        {"127.0.0.1/no-scheme", "not an address"},
        {"http://127.0.0.1 /blank", "not an address"},
        {"", "not an address"},
    };
    for (const auto& c : cases) {
        const std::string refusal = HttpAddress::Refusal(c.url);
        EXPECT_EQ(refusal.substr(0, c.refusal.size()), c.refusal) << c.url;
        EXPECT_EQ(refusal.empty(), c.refusal.empty()) << c.url << ": " << refusal;
    }
}

TEST(HttpAddressTest, TheLoggedAddressHasNoCredentialsQueryOrFragment) {
    EXPECT_EQ(HttpAddress::ForLog("http://player:secret@127.0.0.1:1/x/y?token=hidden#part"), "http://127.0.0.1:1/x/y");
    EXPECT_EQ(HttpAddress::ForLog("https://example.com/a@b"), "https://example.com/a@b");
    EXPECT_EQ(HttpAddress::ForLog("https://user@example.com"), "https://example.com");
}

}  // namespace
}  // namespace engine
