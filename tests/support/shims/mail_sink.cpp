/*
 * Runs two helper scripts under the system's Python through the same steps: start the child with
 * its standard output on a pipe, then read that pipe. SmtpSink leaves its child running, takes the
 * port from the first output line to build its URL, and ends the child in the destructor, while
 * ReadMailSummary reads to the end and checks the exit status. Whoever calls SpawnWithOutput owns
 * both the pipe's reading end and the pid, so it must close the one and wait for the other.
 * WriteRecordingMailPrograms starts nothing: it writes shell scripts for the tested program to
 * run.
 */
#include "tests/support/shims/mail_sink.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace {

// The system's own interpreter, which has python3-aiosmtpd, whatever comes first on PATH.
constexpr const char* kSinkPython = "/usr/bin/python3";

std::string SupportScript(const char* name) { return std::string(PR_SOURCE_TREE) + "/tests/support/shims/" + name; }

// Starts `args` with its standard output on a pipe; the pid, and the pipe's reading end in `out`.
int SpawnWithOutput(const std::vector<std::string>& args, int& out) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent holds a writing end, a read to the end of the output would never see that
  // end, even after the child has gone.
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    throw std::runtime_error("cannot start " + args[0]);
  }
  out = pipeFds[0];
  return pid;
}

// Reads `fd` until its end, or until a first line when `oneLine`, waiting at most 30 s in all.
std::string ReadOutput(int fd, bool oneLine) {
  std::string text;
  char buffer[4096];
  pollfd p{fd, POLLIN, 0};
  while (poll(&p, 1, 30000) > 0) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    // A signal that interrupts the read is not the end of the output, so the loop polls again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, size_t(n));
    if (oneLine && text.find('\n') != std::string::npos) break;
  }
  return text;
}

// Reaps the child and gives the raw wait status, which takes WIFEXITED and WEXITSTATUS to decode.
// A signal during the wait only repeats it.
int WaitFor(int pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

}  // namespace

SmtpSink::SmtpSink(const std::string& folder, const SmtpSinkOptions& options) {
  std::vector<std::string> args = {kSinkPython, SupportScript("smtp_sink.py"), folder, "--limit", "300"};
  if (!options.User.empty()) args.insert(args.end(), {"--user", options.User, "--password", options.Password});
  if (options.Tls == SinkTls::Offered) args.push_back("--tls");
  if (options.Tls == SinkTls::Refused) args.insert(args.end(), {"--starttls", "refuse"});
  if (options.Tls == SinkTls::Hidden) args.insert(args.end(), {"--starttls", "hide"});
  if (!options.CommandLog.empty()) args.insert(args.end(), {"--log", options.CommandLog});
  int out = -1;
  pid_ = SpawnWithOutput(args, out);
  const std::string port = ReadOutput(out, true);
  close(out);
  if (port.empty() || port.back() != '\n') {
    kill(pid_, SIGTERM);
    WaitFor(pid_);
    throw std::runtime_error("the SMTP sink did not start");
  }
  url_ = "smtp://127.0.0.1:" + port.substr(0, port.size() - 1);
}

SmtpSink::~SmtpSink() {
  kill(pid_, SIGTERM);
  WaitFor(pid_);
}

std::string SinkCertificateFile() { return SupportScript("sink_tls_cert.pem"); }

std::string ReadMailSummary(const std::string& path, const std::string& unpackFolder) {
  std::vector<std::string> args = {kSinkPython, SupportScript("read_mail.py"), path};
  if (!unpackFolder.empty()) args.push_back(unpackFolder);
  int out = -1;
  const int pid = SpawnWithOutput(args, out);
  // The output is read before the wait, because a child blocked on a full pipe would not exit.
  std::string text = ReadOutput(out, false);
  close(out);
  const int status = WaitFor(pid);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) text += "reader failed\n";
  return text;
}

void WriteRecordingMailPrograms(const std::string& folder) {
  std::filesystem::create_directories(folder + "/bin");
  for (const char* name : {"xdg-email", "sendmail"}) {
    const std::string path = folder + "/bin/" + name;
    const std::string record = folder + "/" + name;
    // With STANDIN_SIGNAL set, the script kills itself by that signal once its records are
    // written, so the caller sees a death by signal instead of an exit status.
    std::ofstream(path) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << record
                        << ".args'\ncat > '" << record
                        << ".stdin'\n[ -n \"$STANDIN_ERROR\" ] && printf '%s\\nmore\\n' \"$STANDIN_ERROR\" >&2\n"
                        << "[ -n \"$STANDIN_SIGNAL\" ] && kill -\"$STANDIN_SIGNAL\" $$\n"
                        << "exit ${STANDIN_STATUS:-0}\n";
    chmod(path.c_str(), 0700);
  }
}
