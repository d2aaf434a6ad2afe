#!/usr/bin/python3
"""Reads one message of the mail tests as a mail reader would, and prints what it found.

Python's email package parses the file (decoding RFC 2047 headers and RFC 2231 names) and prints
one "field: value" line each for the header names in order, the subject, from, to, cc, bcc (empty
when there is no such header), the date as local wall time, the message identifier, the body's
charset and text (line ends shown as \\n), and each attachment's name.  With an unpack folder,
munpack (mpack) then writes the attachments there, as a second, independent reader.
"""
import email
import subprocess
import sys
from email import policy


def main():
    path = sys.argv[1]
    with open(path, "rb") as f:
        message = email.message_from_binary_file(f, policy=policy.default)
    print("headers:", ",".join(message.keys()))
    for name in ("subject", "from", "to", "cc", "bcc"):
        print(name + ":", message[name] or "")
    print("date:", message["date"].datetime.strftime("%Y-%m-%d %H:%M:%S"))
    print("message-id:", message["message-id"])
    body = message.get_body(("plain",))
    print("charset:", body.get_content_charset())
    print("body:", body.get_content().replace("\r\n", "\n").replace("\n", "\\n"))
    for part in message.iter_attachments():
        print("attachment:", part.get_filename(), part.get_content_type())
    if len(sys.argv) > 2:
        subprocess.run(["munpack", "-q", "-C", sys.argv[2], path], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


if __name__ == "__main__":
    main()
