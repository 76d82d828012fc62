// Following a name from a folder held open, the way the kernel would but one
// link at a time, so that nobody else can choose where it leads: the one rule
// for every link Zem follows to its settings, from the settings folder's own
// place to the settings file, at the start and at every save alike.
//
// The rule: every link on the way is the user's own or root's, and every
// folder a name is looked up in once the way has met a link (the one that
// holds the first link included) is closed to others (OthersMay). The
// folders passed through may be sticky (as /tmp is): there nobody else can
// move or replace an entry of the user's, and every entry taken from one is
// checked in turn. The folder the way ends in may not: whoever could make
// names there could put a file of theirs where the way ends. A way without
// links is the caller's to judge: it never left the folder it started from.
#pragma once

#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

// A descriptor closed with this object; moved, never copied.
class OwnedFd {
 public:
  explicit OwnedFd(int fd = -1) : fd_(fd) {}
  ~OwnedFd() { Reset(); }
  OwnedFd(OwnedFd&& other) noexcept : fd_(other.Take()) {}
  OwnedFd& operator=(OwnedFd&& other) noexcept {
    if (this != &other) Reset(other.Take());
    return *this;
  }
  OwnedFd(const OwnedFd&) = delete;
  OwnedFd& operator=(const OwnedFd&) = delete;
  int Get() const { return fd_; }
  // Lets go of it without closing it.
  int Take() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  void Reset(int fd = -1);

 private:
  int fd_;
};

// Who besides the user may change what a folder, file or link holds or
// leads to.
enum class Others {
  kNobody,  // it is the user's or root's, and nobody else may write it
  kOwn,     // it belongs to another user
  kWrite,   // other users may write it
};
// The one check of who may write, for everything on the way to the
// settings, as lstat or fstat saw it; `fd` is where it is open (any
// descriptor but a link's, whose own mode means nothing). A group counts as
// the user's alone only where it is the group of his own that Debian makes
// for every user (named as he is, and nobody else's), and only where no
// access ACL stands over its bits: with umask 002 his folders are that
// group's to write.
Others OthersMay(const struct stat& st, int fd = -1);

// `path` as a shell takes it, in a command the player may copy: byte for
// byte, with a control character or a byte that is not UTF-8 as $'\ooo',
// as ls and bash write one, so that the command stays on one line and
// whole on the error output too.
std::string Quoted(const std::string& path);

// What the player can do with something at `path` that cannot serve, in
// his own settings folder or where he may move it: "Move it aside (mv …),
// and Zem makes a new one of your own."
std::string Aside(const std::string& path);
// What the player can do to keep the coins in a folder or file of root's
// (left by a start under su or sudo): "make it yours (sudo chown -R $USER:
// …)", as the end of a sentence.
std::string MakeYours(const std::string& path);
// Whether the player can remove or rename an entry of `owner`'s in the
// folder open at `dir`: he may write it, and where it is sticky, it or the
// entry is his.
bool Removable(int dir, uid_t owner);

// Where a name leads from the folder it was followed from.
struct Way {
  OwnedFd held;          // the folder the links led to, where it is not the start
  int dir = -1;          // the folder that holds the end: the start, or held
  std::string dirPath;   // its path, for messages
  std::string name;      // the end's name in it
  bool exists = false;   // something other than a link stands there
  struct stat entry {};  // what, as lstat saw it
  int links = 0;         // links followed on the way
  std::string target;    // the first link's text, for messages
  int error = 0;         // why the way could not be looked along (errno): ENOENT
                         // or ENOTDIR where a link leads to nothing, ELOOP, ...
  std::string mend;      // where the rule is broken: what the user can do, in a sentence
  // The folders of the user's own that others can write, which he can close:
  // all of them are named in one refusal, at the end of the way, rather
  // than the first alone, and `closing` says where each stands.
  std::vector<std::string> toClose;
  std::string closing;
};

// Follows `name`, a path of one or more names, from the folder open at
// `start` (whose path is `startPath`), name by name
// by the rule above. "" when the rule holds as far as the way could be
// looked along: then `way` says where it ends and whether anything stands
// there, or way.error why it could not be followed. Otherwise what breaks
// the rule, said of the name as the end of a sentence whose subject it is:
// "is a link that belongs to another user (user id 1001), which Zem does
// not follow.", and in way.mend what the user can do. `away` is the way
// out where that is not his to mend, as the end of a sentence ("set
// XDG_CONFIG_HOME to …"): a folder he cannot close, a link he cannot
// remove, or one whose removal would leave the way broken.
std::string FollowOwnLinks(int start, const std::string& startPath, const std::string& name,
                           Way& way, const std::string& away);

// Removes what a program of the user's left in the folder open at `folder`
// and nothing reads any more: the user's own entries of the type `type`
// (S_IFREG, S_IFLNK) whose names start with `prefix` and whose rest, after
// it, `gone` says may go. Anything else at such a name stays.
void ClearOwn(int folder, const std::string& prefix, mode_t type,
              const std::function<bool(const std::string& rest)>& gone);
