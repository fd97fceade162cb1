#pragma once
// Whether anything in a folder may have changed since it was last asked.
// The kernel notes every change of an entry of the folder (written, replaced,
// renamed, created, removed, its times or rights changed) in a queue at the
// moment it happens; one read that does not wait empties it. So a
// calculation that reads several files of the folder asks once, instead of
// looking at each file (a system call each, the dearest part of an overview).
//
// Where the kernel cannot be trusted to see every change the watch is off
// and every question answers "changed": on file systems that other machines
// change behind the kernel's back (network shares), when the folder itself
// is moved or removed (its path then names another folder or none), and when
// no watch can be set up at all.

#include <cstdint>
#include <filesystem>

namespace zarn {

class Ordnerwache {
public:
    explicit Ordnerwache(const std::filesystem::path& ordner);
    ~Ordnerwache();
    Ordnerwache(const Ordnerwache&) = delete;
    Ordnerwache& operator=(const Ordnerwache&) = delete;

    // Empties the queue. The stand returned changes whenever something in
    // the folder may have changed since the previous call; while the watch
    // is off it changes at every call.
    std::uint64_t Abfragen();
    // The stand of the last Abfragen, without asking again.
    std::uint64_t Letzter() const { return stand_; }
    bool aktiv() const { return fd_ >= 0; }

private:
    void Abschalten();

    int fd_ = -1;
    int ordnerWatch_ = -1;
    std::uint64_t stand_ = 0;
};

} // namespace zarn
