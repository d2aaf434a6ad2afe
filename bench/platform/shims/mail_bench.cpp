// A message with a 20 MB attachment written by the simple-mail call's pickup-folder transport,
// against GMime building and writing the same message directly.  Both sides write one file of the
// same message (CR LF line ends, base64 attachment read from its file in blocks) into the same
// folder and sync it; the call also checks the message, writes and syncs the envelope file and
// renames both into place.  Wall time, the sides alternating.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <gmime/gmime.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/support/bench_figures.h"
#include "platform/shims/mail/mapi.h"

namespace {

// 20,971,520 bytes, which base64 turns into 27,962,028 characters before line ends.
constexpr size_t kMailAttachmentBytes = 20u << 20;
constexpr int kMailRounds = 7;

void WriteAttachment(const std::string& path) {
  std::string bytes(kMailAttachmentBytes, '\0');
  unsigned state = 12345;
  // A linear congruential step whose unsigned overflow wraps by definition. The shift drops the
  // low bits, which repeat after short periods, and the cast keeps eight of the rest. The fixed
  // start value makes the attachment the same in every run.
  for (char& b : bytes) b = char((state = state * 1103515245u + 12345u) >> 16);
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

double MailThroughCall(const std::string& attachment) {
  std::string to = "a@x.test", cc = "c@y.test", subject = "Invoice", body = "Please find the invoice attached.\r\n";
  // The descriptors take pointers to writable characters, hence the local copy of the const path.
  // They point into these strings, which must live until MAPISendMail returns.
  std::string path = attachment;
  // Each recipient is given by the name field alone, with the address left null.
  MapiRecipDesc recips[2] = {{0, MAPI_TO, to.data(), nullptr, 0, nullptr},
                             {0, MAPI_CC, cc.data(), nullptr, 0, nullptr}};
  // The position 0xFFFFFFFF means that the attachment has no place within the text. With the file
  // name null, the name comes from the path, Invoice.pdf, the one the GMime side sets itself.
  MapiFileDesc file = {0, 0, 0xFFFFFFFF, path.data(), nullptr, nullptr};
  MapiMessage message{};
  message.lpszSubject = subject.data();
  message.lpszNoteText = body.data();
  message.nRecipCount = 2;
  message.lpRecips = recips;
  message.nFileCount = 1;
  message.lpFiles = &file;
  // The clock starts once the descriptors are filled, so the figure covers the call alone, in
  // milliseconds.
  const double start = NowSeconds();
  if (MAPISendMail(0, 0, &message, 0, 0) != SUCCESS_SUCCESS) std::abort();
  return SecondsSince(start) * 1000;
}

double MailThroughGMime(const std::string& attachment, const std::string& out) {
  const double start = NowSeconds();
  GMimeMessage* message = g_mime_message_new(TRUE);
  g_mime_message_add_mailbox(message, GMIME_ADDRESS_TYPE_FROM, "", "bench@office.test");
  g_mime_message_add_mailbox(message, GMIME_ADDRESS_TYPE_TO, "", "a@x.test");
  g_mime_message_add_mailbox(message, GMIME_ADDRESS_TYPE_CC, "", "c@y.test");
  g_mime_message_set_subject(message, "Invoice", "utf-8");
  g_mime_message_set_message_id(message, "bench@office.test");
  GMimeMultipart* mixed = g_mime_multipart_new_with_subtype("mixed");
  GMimeTextPart* text = g_mime_text_part_new_with_subtype("plain");
  g_mime_text_part_set_charset(text, "utf-8");
  // A bare LF is enough here, because the DOS newline format chosen below writes it as CR LF,
  // matching the body given to the call.
  g_mime_text_part_set_text(text, "Please find the invoice attached.\n");
  g_mime_multipart_add(mixed, GMIME_OBJECT(text));
  GMimePart* part = g_mime_part_new_with_type("application", "pdf");
  // The stream owns this descriptor and closes it when its last reference goes, so there is no
  // close for it here.
  GMimeStream* in = g_mime_stream_fs_new(open(attachment.c_str(), O_RDONLY));
  // The default encoding marks the stream's content as plain bytes. The base64 set on the part is
  // applied while the message is written, which is also when the file is read.
  GMimeDataWrapper* wrapper = g_mime_data_wrapper_new_with_stream(in, GMIME_CONTENT_ENCODING_DEFAULT);
  g_mime_part_set_content(part, wrapper);
  g_mime_part_set_content_encoding(part, GMIME_CONTENT_ENCODING_BASE64);
  g_mime_part_set_filename(part, "Invoice.pdf");
  g_mime_multipart_add(mixed, GMIME_OBJECT(part));
  g_mime_message_set_mime_part(message, GMIME_OBJECT(mixed));
  GMimeFormatOptions* options = g_mime_format_options_new();
  g_mime_format_options_set_newline_format(options, GMIME_NEWLINE_FORMAT_DOS);
  const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  GMimeStream* stream = g_mime_stream_fs_new(fd);
  // Ownership is taken away because fd is still needed for fsync and is closed by hand. Otherwise
  // releasing the stream would close the same descriptor again.
  g_mime_stream_fs_set_owner(GMIME_STREAM_FS(stream), FALSE);
  g_mime_object_write_to_stream(GMIME_OBJECT(message), options, stream);
  g_mime_stream_flush(stream);
  fsync(fd);
  close(fd);
  g_object_unref(stream);
  g_mime_format_options_free(options);
  // The containers took references of their own when the parts were added, so the ones held here
  // are dropped once each. This cleanup still counts in the measured time.
  for (GObject* o :
       {G_OBJECT(wrapper), G_OBJECT(in), G_OBJECT(part), G_OBJECT(text), G_OBJECT(mixed), G_OBJECT(message)})
    g_object_unref(o);
  return SecondsSince(start) * 1000;
}

void BM_MailWithLargeAttachment(benchmark::State& state) {
  for (auto _ : state) {
    // An array and not a pointer to a literal, since mkdtemp writes the chosen name into it.
    char pattern[] = "/tmp/mail_bench_XXXXXX";
    const std::string folder = mkdtemp(pattern);
    const std::string attachment = folder + "/Invoice.pdf", pickup = folder + "/pickup";
    std::filesystem::create_directory(pickup);
    WriteAttachment(attachment);
    // The call gets its transport and sender from the environment, so both are set before the
    // first round.
    setenv("PR_MAIL_TRANSPORT", ("folder:" + pickup).c_str(), 1);
    setenv("PR_MAIL_FROM", "bench@office.test", 1);
    g_mime_init();
    std::printf("load %s; a message with a %zu-byte attachment, written and synced\n", LoadAverage().c_str(),
                kMailAttachmentBytes);
    // The comparison comes from the milliseconds the two lambdas return. The benchmark's own time
    // also includes making the attachment and all rounds.
    RunAlternatingSides(
        kMailRounds, "MAPISendMail folder:", [&] { return MailThroughCall(attachment); }, "GMime directly",
        [&] { return MailThroughGMime(attachment, folder + "/direct.eml"); });
    // Each GMime round truncates and rewrites direct.eml, so the size is that of the last one. It
    // has to be read before the folder is removed.
    std::printf("message file %ju bytes\n", std::uintmax_t(std::filesystem::file_size(folder + "/direct.eml")));
    std::filesystem::remove_all(folder);
  }
}

// One iteration is enough, because the rounds are repeated inside it.
BENCHMARK(BM_MailWithLargeAttachment)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
