// What the mail tests send to and read with: an SMTP sink process (smtp_sink.py) and a reader of
// the messages that arrive (read_mail.py), both run by Debian's own /usr/bin/python3, and
// recording stand-ins for the desktop mail program and sendmail.
#pragma once

#include <string>

// What the sink does about STARTTLS: nothing (plain text only), offer it, offer it and refuse it
// (454), or take it without offering it (an advertisement stripped on the way).
enum class SinkTls { None, Offered, Refused, Hidden };

struct SmtpSinkOptions {
  std::string User, Password;  // a user name: that login is required
  SinkTls Tls = SinkTls::None;
  // When set, the commands the sink receives, one a line, "VERB tls" or "VERB plain".
  std::string CommandLog;
};

class SmtpSink {
 public:
  // Starts the sink, which keeps each message in `folder` as N.eml and N.envelope.  Its TLS
  // certificate (SinkCertificateFile) is trusted by no client unless told to.  Throws when it
  // does not start.
  explicit SmtpSink(const std::string& folder, const SmtpSinkOptions& options = {});
  // Ends the sink by its pid (SIGTERM) and waits for it.
  ~SmtpSink();
  SmtpSink(const SmtpSink&) = delete;
  SmtpSink& operator=(const SmtpSink&) = delete;

  // "smtp://127.0.0.1:PORT".
  const std::string& Url() const { return url_; }

 private:
  int pid_ = -1;
  std::string url_;
};

// The sink's self-signed certificate (PEM), made for 127.0.0.1.
std::string SinkCertificateFile();

// read_mail.py's lines for the message file `path`; with `unpackFolder`, munpack also writes its
// attachments there.
std::string ReadMailSummary(const std::string& path, const std::string& unpackFolder = "");

// Writes recording stand-ins for xdg-email and sendmail into `folder`/bin (to be put first on
// PATH): each writes its arguments, one a line, into `folder`/NAME.args and its standard input
// into `folder`/NAME.stdin, writes STANDIN_ERROR (when set) and a second line to its error output,
// and exits with the status in STANDIN_STATUS (0 when unset).
void WriteRecordingMailPrograms(const std::string& folder);
