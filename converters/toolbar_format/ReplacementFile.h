// A converter's output is written to a temporary file beside the target and
// takes the target's place only when the whole conversion succeeded, so a
// failure leaves the target as it was (or absent) and no temporary behind.
#pragma once
#include <windows.h>

class ReplacementFile {
public:
    explicit ReplacementFile(const char* target) : target_(target) {}
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Makes the (empty) temporary file in the target's folder.
    bool Create();
    const char* Path() const { return path_; }
    // Moves the finished temporary file over the target.
    bool Commit();

private:
    const char* target_;
    char path_[MAX_PATH] = {};
    bool created_ = false;
};
