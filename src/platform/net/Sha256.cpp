/*
 * Feeds bytes to an OpenSSL digest and spells the result as hex, from memory in one go or from a
 * file in 64 KiB blocks.
 */
#include "platform/net/Sha256.h"

#include <openssl/evp.h>

#include <cstdio>
#include <memory>

namespace fb {

namespace {

// Owns its context, so it must not be copied. Add may be called repeatedly, but Hex finishes the
// digest and must come last, once.
struct Digest {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    Digest() { EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr); }
    ~Digest() { EVP_MD_CTX_free(ctx); }
    void Add(const void* _data, size_t _n) { EVP_DigestUpdate(ctx, _data, _n); }
    std::string Hex() {
        unsigned char md[EVP_MAX_MD_SIZE];
        unsigned int n = 0;
        EVP_DigestFinal_ex(ctx, md, &n);
        static const char* digits = "0123456789abcdef";
        std::string out;
        for (unsigned int i = 0; i < n; ++i) {
            // High half first: 0xA7 gives "a7".
            out += digits[md[i] >> 4];
            out += digits[md[i] & 15];
        }
        return out;
    }
};

}  // namespace

std::string Sha256Hex(const std::vector<uint8_t>& _bytes) {
    Digest d;
    d.Add(_bytes.data(), _bytes.size());
    return d.Hex();
}

std::optional<std::string> Sha256HexOfFile(const std::string& _path) {
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(_path.c_str(), "rb"), &std::fclose);
    if (!f)
        return std::nullopt;
    Digest d;
    unsigned char buf[1 << 16];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) d.Add(buf, n);
    // fread returns 0 at the end and on an error alike; without this check a partly read file
    // would get a hash.
    if (std::ferror(f.get()))
        return std::nullopt;
    return d.Hex();
}

}  // namespace fb
