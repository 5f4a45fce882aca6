// The bytes of one content line while it is built. Unlike a string, it
// grows without filling what it adds: each caller writes the bytes it makes
// room for at once. Its room is kept from line to line, so a document's
// lines allocate only until the longest has come.
#ifndef QUORVEX_EXPORT_LINE_TEXT_H_
#define QUORVEX_EXPORT_LINE_TEXT_H_

#include <cstddef>
#include <cstring>
#include <memory>
#include <utility>

class LineText {
 public:
  LineText() : bytes_(new char[kFirstRoom]), room_(kFirstRoom) {}
  LineText(const LineText&) = delete;
  LineText& operator=(const LineText&) = delete;

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const char* data() const { return bytes_.get(); }
  char& operator[](size_t i) { return bytes_[i]; }
  void clear() { size_ = 0; }

  // Sets the size to n; bytes beyond the former size are left as they are
  // until the caller writes them.
  void resize(size_t n) {
    if (n > room_) grow(n);
    size_ = n;
  }
  void append(const char* bytes, size_t n) {
    if (n > room_ - size_) grow(size_ + n);
    std::memcpy(bytes_.get() + size_, bytes, n);
    size_ += n;
  }
  void append(const char* text) { append(text, std::strlen(text)); }
  void push_back(char c) {
    if (size_ == room_) grow(size_ + 1);
    bytes_[size_++] = c;
  }

 private:
  // Room for every line of a typical record; longer ones double it.
  static constexpr size_t kFirstRoom = 1024;

  void grow(size_t atLeast) {
    size_t room = room_ * 2;
    while (room < atLeast) room *= 2;
    std::unique_ptr<char[]> bytes(new char[room]);
    std::memcpy(bytes.get(), bytes_.get(), size_);
    bytes_ = std::move(bytes);
    room_ = room;
  }

  std::unique_ptr<char[]> bytes_;
  size_t room_;
  size_t size_ = 0;
};

#endif  // QUORVEX_EXPORT_LINE_TEXT_H_
