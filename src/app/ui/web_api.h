#pragma once
// The check of the maker's web API service: an HTTP GET of its health
// endpoint through the system's curl, started from an argument vector
// (never a shell) with tight limits. The access key is never sent.

#include <cstddef>
#include <string>
#include <vector>

namespace korv::ui {

// The most curl may send: a reply body of 1 MiB plus room for the status
// line.
inline constexpr std::size_t kWebApiReplyLimit = 1048576 + 4;

struct WebApiOptions {
    // The program to run; empty: "/usr/bin/curl", else "/bin/curl".
    std::string program;
    // Beyond this many bytes of output the child is stopped.
    std::size_t reply_limit = kWebApiReplyLimit;
};

// CallWebApi: true with the service's JSON object formatted with
// indentation 2 in reply; false with an error text in reply. Never raises.
bool CallWebApi(const std::string& url, std::string& reply, const WebApiOptions& options = {});
// Checks and formats the body of a successful answer.
bool ParseApiResponse(const std::string& body, std::string& reply);
// The arguments curl is run with for url (already trimmed and without its
// trailing "/"), program first.
std::vector<std::string> WebApiArguments(const std::string& program, const std::string& url);

// A reply cut to at most max_bytes for a message box, at a line end when
// there is one near, never inside a character, followed by a line break
// and note; shorter replies unchanged.
std::string ShortenForDisplay(const std::string& text, std::size_t max_bytes, const std::string& note);

}  // namespace korv::ui
