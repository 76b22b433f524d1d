// What ties a stored secret to this machine and this user: the machine's id, the user's id and
// a random secret only this user can read. Used to derive the key that protects the tokens.
#pragma once
#include <cstddef>
#include <string>

namespace orv::platform {

// /etc/machine-id, else /var/lib/dbus/machine-id, blanks trimmed; empty when neither is readable.
std::string machine_id();

// The real user id of the process, as decimal text.
std::string user_id();

// 32 random bytes kept in <data home>/orvlauncher/key (data home: $XDG_DATA_HOME, else
// ~/.local/share), created 0600 on first use. Empty when it can neither be read nor created.
std::string user_secret();

// The same for a given key file. A file of the wrong size is left alone and gives empty, so a
// damaged key never gets silently replaced.
std::string user_secret_at(const std::string& path);

// Bytes from the kernel's random source; false when it fails.
bool random_bytes(unsigned char* out, size_t count);

}  // namespace orv::platform
