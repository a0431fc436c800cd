#!/usr/bin/python3
"""Loopback HTTP and FTP servers for the Windows list tests.

  list_servers.py start DIR   starts the servers in a process of their own, writes their
                              ports to DIR/ports.txt and returns once they listen
  list_servers.py stop DIR    stops that process and removes what it left in DIR

The servers listen on 127.0.0.1 only, on ports the system picks, and stop by themselves
after ten minutes should nobody stop them.
"""

import gzip
import itertools
import logging
import os
import select
import shutil
import signal
import socket
import socketserver
import struct
import subprocess
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

LIFETIME_SECONDS = 600
ENDLESS_CAP_BYTES = 256 * 1024 * 1024
# How long a hostile answer goes on at most, and how often a drip sends a byte: far more
# often than any receive time-out, so that only the download's deadline ends it.
HOSTILE_SECONDS = 60
DRIP_INTERVAL_SECONDS = 0.25
HEADER_DRIP_INTERVAL_SECONDS = 0.5

# A list as a Windows server in Western Europe would send it: code page 1252, lines ended
# by a carriage return and a line feed, three letters outside ASCII.
LIST_BODY = b"\r\nzorg.example\r\nhuisarts-\xe9\xeb.example\r\nprijs-\x80.example\r\n"
# Shift-JIS: the two bytes of one character straddle the first two reads of 1024 bytes.
DOUBLE_BYTE_BODY = b"a" * 1023 + b"\x93\xfa\x96\x7b\r\n"


class HungUp:
    """For each hostile answer, by its path: set once the client has closed the connection."""

    lock = threading.Lock()
    events = {}

    @classmethod
    def event(cls, name):
        with cls.lock:
            return cls.events.setdefault(name, threading.Event())


class ListHandler(BaseHTTPRequestHandler):
    folder = None
    device_folders = 0
    counter = 0
    counter_lock = threading.Lock()
    endless_sent = 0
    endless_done = threading.Event()

    def do_GET(self):
        path = self.path
        if path == "/domains.txt":
            self.reply(200, LIST_BODY)
        elif path == "/double-byte.txt":
            self.reply(200, DOUBLE_BYTE_BODY)
        elif path == "/empty.txt":
            self.reply(200, b"")
        elif path == "/non-authoritative.txt":
            self.reply(203, LIST_BODY)
        elif path == "/created.txt":
            self.reply(201, LIST_BODY)
        elif path == "/partial.txt":
            self.reply(206, LIST_BODY[:14], [("Content-Range", "bytes 0-13/%d" % len(LIST_BODY))])
        elif path == "/ranged.txt":
            self.reply(200, LIST_BODY, [("Content-Range", "bytes 0-%d/*" % (len(LIST_BODY) - 1))])
        elif path == "/missing.txt":
            self.reply(404, b"Niet gevonden\r\n")
        elif path == "/error.txt":
            self.reply(500, b"Interne fout\r\n")
        elif path == "/redirect.txt":
            self.send_response(302)
            self.send_header("Location", "/domains.txt")
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif path == "/no-length.txt":
            self.send_response(200)
            self.end_headers()
            self.wfile.write(LIST_BODY)
            self.close_connection = True
        elif path == "/two-lengths.txt":
            # The body as long as the first length, then the hang-up.
            self.send_raw(b"HTTP/1.1 200 OK\r\nContent-Length: 7\r\nContent-Length: 4000\r\n\r\n"
                          + b"geheim\n")
        elif path == "/same-length-twice.txt":
            length = b"Content-Length: %d\r\n" % len(LIST_BODY)
            self.send_raw(b"HTTP/1.1 200 OK\r\n" + length + length + b"\r\n" + LIST_BODY)
        elif path == "/gzip.txt":
            self.reply(200, gzip.compress(LIST_BODY), [("Content-Encoding", "gzip")])
        elif path == "/identity.txt":
            self.reply(200, LIST_BODY, [("Content-Encoding", "identity")])
        elif path == "/gzip-transfer.txt":
            self.send_raw(b"HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n"
                          + chunked(gzip.compress(LIST_BODY)) + b"0\r\n\r\n")
        elif path == "/chunked.txt":
            self.send_chunked(LIST_BODY[:20], LIST_BODY[20:], last=True)
        elif path == "/chunked-cut.txt":
            # Closed cleanly where the next chunk's size belongs.
            self.send_chunked(LIST_BODY[:20], LIST_BODY[20:], last=False)
        elif path == "/chunked-cut-mid.txt":
            # Closed cleanly inside a chunk, 20 of its 34 bytes sent.
            self.send_raw(b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                          + b"%x\r\n" % len(LIST_BODY) + LIST_BODY[:20])
        elif path in ("/wrapping-length.txt", "/wordy-length.txt"):
            # 2**32 + 14 wraps to the 14 bytes sent in 32 bits.
            length = "4294967310" if path == "/wrapping-length.txt" else "veertien"
            self.send_response(200)
            self.send_header("Content-Length", length)
            self.end_headers()
            self.wfile.write(b"\nzorg.example\n")
            self.close_connection = True
        elif path == "/reset.txt":
            self.send_response(200)
            self.send_header("Content-Length", "4000")
            self.end_headers()
            self.wfile.write(b"geheim\n(patient|clie")
            self.wfile.flush()
            time.sleep(0.2)
            # Closing at once with a zero linger time resets the connection.
            self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            self.connection.close()
            self.close_connection = True
        elif path == "/no-status-line.txt":
            # A service on the wrong port: some lines, then the hang-up.
            self.send_raw(b"220 post.example ESMTP\r\n" + LIST_BODY)
        elif path == "/headerless.txt":
            self.send_raw(b"HTTP/1.0 200 OK\r\n\r\n" + LIST_BODY)
        elif path.startswith("/size/"):
            self.reply(200, b"x" * int(path[len("/size/"):]))
        elif path == "/changing.txt":
            with ListHandler.counter_lock:
                ListHandler.counter += 1
                body = b"\nversie-%d.example\n" % ListHandler.counter
            self.reply(200, body)
        elif path == "/agent":
            self.reply(200, self.headers.get("User-Agent", "").encode())
        elif path == "/broken.txt":
            self.send_response(200)
            self.send_header("Content-Length", "3000")
            self.end_headers()
            self.wfile.write(b"b" * 1500)
            self.wfile.flush()
            self.close_connection = True
        elif path == "/endless.txt":
            self.send_endless()
        elif path == "/endless-sent":
            ListHandler.endless_done.wait(30)
            self.reply(200, b"%d" % ListHandler.endless_sent)
        elif path.startswith("/silent/"):
            self.hold(path, b"")
        elif path.startswith("/stall/"):
            self.hold(path, b"HTTP/1.1 200 OK\r\nContent-Length: 4000\r\n\r\n" + b"s" * 20)
        elif path.startswith("/drip/"):
            self.hold(path, b"HTTP/1.1 200 OK\r\nContent-Length: 4000\r\n\r\n",
                      itertools.repeat(b"d"))
        elif path.startswith("/header-drip/"):
            # The status line and a header that never ends, a byte at a time.
            start = b"HTTP/1.1 200 OK\r\nContent-Length: 14\r\nX-Wacht: "
            self.hold(path, b"", itertools.chain((bytes([byte]) for byte in start),
                                                 itertools.repeat(b"w")),
                      HEADER_DRIP_INTERVAL_SECONDS)
        elif path == "/slow-answer.txt":
            # A whole, good answer, its status line and headers included, a byte every 50 ms.
            self.close_connection = True
            try:
                for byte in b"HTTP/1.1 200 OK\r\nContent-Length: 14\r\n\r\n\nzorg.example\n":
                    self.connection.sendall(bytes([byte]))
                    time.sleep(0.05)
            except OSError:
                pass
        elif path.startswith("/device-temp/"):
            device = path[len("/device-temp/"):]
            self.reply(200, self.device_temporary_folder(device).encode())
        elif path.startswith("/hung-up/"):
            seen = HungUp.event(path[len("/hung-up"):]).wait(5)
            self.reply(200, b"ja" if seen else b"nee")
        else:
            self.reply(404, b"")

    def hold(self, path, start, drip=(), interval=DRIP_INTERVAL_SECONDS):
        """Sends start, then holds the connection without ending the answer, sending the next
        byte of drip (when there is one) every interval, and notes when the client hangs up."""
        self.close_connection = True
        drip = iter(drip)
        try:
            self.wfile.write(start)
            self.wfile.flush()
            deadline = time.monotonic() + HOSTILE_SECONDS
            while time.monotonic() < deadline:
                readable, _, _ = select.select([self.connection], [], [], interval)
                if readable and not self.connection.recv(1):
                    break
                self.connection.sendall(next(drip, b""))
            else:
                return
        except OSError:
            pass
        HungUp.event(path).set()

    def device_temporary_folder(self, device):
        """A new folder in which the safe-domain list's new copy goes to /dev/<device>: its
        Unix path."""
        with ListHandler.counter_lock:
            ListHandler.device_folders += 1
            folder = os.path.join(ListHandler.folder, "device-temp-%d" % ListHandler.device_folders)
        os.makedirs(folder)
        os.symlink("/dev/" + device, os.path.join(folder, "securedomains.dat.new"))
        return folder

    def reply(self, status, body, headers=()):
        self.send_response(status)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(body)))
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def send_raw(self, answer):
        """An answer that http.server would not write, byte for byte, then the hang-up."""
        self.close_connection = True
        self.wfile.write(answer)

    def send_chunked(self, *chunks, last):
        """The chunks in chunked transfer coding, with the last, empty chunk or without it;
        then the hang-up."""
        self.send_raw(b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                      + b"".join(chunked(chunk) for chunk in chunks) + (b"0\r\n\r\n" if last else b""))

    def send_endless(self):
        """A body without a length that goes on until the client hangs up."""
        ListHandler.endless_done.clear()
        ListHandler.endless_sent = 0
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.end_headers()
        chunk = b"e" * 65536
        try:
            while ListHandler.endless_sent < ENDLESS_CAP_BYTES:
                self.wfile.write(chunk)
                ListHandler.endless_sent += len(chunk)
        except OSError:
            pass
        finally:
            self.close_connection = True
            ListHandler.endless_done.set()

    def log_message(self, format, *args):
        logging.info("http %s", format % args)


class HostileFtpHandler(socketserver.StreamRequestHandler):
    """An FTP server that lets anyone in and, asked for a file, sends its first bytes and then,
    by the file's name:
      cut.txt       closes the data connection and replies 426, the transfer aborted;
      hang-up.txt   closes the data connection and then the control connection, without a reply;
      any other     holds the transfer without ending it, HOSTILE_SECONDS at most.
    It speaks just enough FTP for WinInet, whose transfers are active: it connects to the port
    that PORT names."""

    REPLIES = {"USER": "331 Wachtwoord", "PASS": "230 Welkom", "PORT": "200 Goed",
               "QUIT": "221 Dag"}

    def handle(self):
        self.reply("220 Klaar")
        data_address = None
        for line in self.rfile:
            command, _, argument = line.decode("latin-1").strip().partition(" ")
            command = command.upper()
            if command == "PORT":
                numbers = [int(number) for number in argument.split(",")]
                data_address = ("%d.%d.%d.%d" % tuple(numbers[:4]), numbers[4] * 256 + numbers[5])
            if command == "RETR" and data_address:
                self.reply("150 Daar komt het")
                with socket.create_connection(data_address) as data:
                    data.sendall(LIST_BODY[:7])
                    if argument.endswith("cut.txt"):
                        data.close()
                        self.reply("426 Verbinding verbroken, overdracht afgebroken")
                        continue
                    if argument.endswith("hang-up.txt"):
                        return
                    data.settimeout(HOSTILE_SECONDS)
                    try:
                        data.recv(1)  # until the client hangs up
                    except OSError:
                        pass
                return
            self.reply(self.REPLIES.get(command, "200 Goed"))
            if command == "QUIT":
                return

    def reply(self, line):
        self.wfile.write(line.encode() + b"\r\n")


def chunked(data):
    """data as one chunk of chunked transfer coding."""
    return b"%x\r\n" % len(data) + data + b"\r\n"


def serve(folder):
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler
    from pyftpdlib.servers import FTPServer

    logging.basicConfig(filename=os.path.join(folder, "servers.log"), level=logging.INFO)
    ftp_root = os.path.join(folder, "ftp")
    os.makedirs(ftp_root, exist_ok=True)
    ListHandler.folder = folder
    with open(os.path.join(ftp_root, "domains.txt"), "wb") as list_file:
        list_file.write(LIST_BODY)

    http = ThreadingHTTPServer(("127.0.0.1", 0), ListHandler)
    http.daemon_threads = True
    authorizer = DummyAuthorizer()
    authorizer.add_anonymous(ftp_root)
    FTPHandler.authorizer = authorizer
    ftp = FTPServer(("127.0.0.1", 0), FTPHandler)
    hostile_ftp = socketserver.ThreadingTCPServer(("127.0.0.1", 0), HostileFtpHandler)
    hostile_ftp.daemon_threads = True
    # Bound but not listening: every connection to it is refused, and no other program takes
    # the port meanwhile.
    refused = socket.socket()
    refused.bind(("127.0.0.1", 0))

    for server in (http, ftp, hostile_ftp):
        threading.Thread(target=server.serve_forever, daemon=True).start()

    ports = os.path.join(folder, "ports.txt")
    with open(ports + ".new", "w") as out:
        out.write("http %d\nftp %d\nhostile-ftp %d\nrefused %d\n"
                  % (http.server_address[1], ftp.address[1], hostile_ftp.server_address[1],
                     refused.getsockname()[1]))
    os.replace(ports + ".new", ports)

    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    stop.wait(LIFETIME_SECONDS)
    os._exit(0)


def start(folder):
    stop(folder)
    os.makedirs(folder, exist_ok=True)
    log = open(os.path.join(folder, "servers.log"), "w")
    process = subprocess.Popen([sys.executable, __file__, "serve", folder], stdin=subprocess.DEVNULL,
                               stdout=log, stderr=log, start_new_session=True)
    with open(os.path.join(folder, "servers.pid"), "w") as out:
        out.write(str(process.pid))
    deadline = time.monotonic() + 10
    while not os.path.exists(os.path.join(folder, "ports.txt")):
        if process.poll() is not None or time.monotonic() > deadline:
            process.kill()
            sys.exit("list servers did not start; see " + log.name)
        time.sleep(0.05)
    print(open(os.path.join(folder, "ports.txt")).read(), end="")


def serving(pid, folder):
    """Whether pid is still the server process for folder: not gone, not a zombie waiting
    to be reaped, and not a later process that happens to have the same id."""
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as cmdline:
            arguments = cmdline.read().split(b"\0")
        with open("/proc/%d/stat" % pid) as stat:
            state = stat.read().rsplit(")", 1)[1].split()[0]
    except OSError:
        return False
    return state != "Z" and arguments[-3:-1] == [b"serve", folder.encode()]


def stop(folder):
    pid_file = os.path.join(folder, "servers.pid")
    if os.path.exists(pid_file):
        pid = int(open(pid_file).read())
        if serving(pid, folder):
            os.kill(pid, signal.SIGTERM)
            deadline = time.monotonic() + 5
            while serving(pid, folder) and time.monotonic() < deadline:
                time.sleep(0.02)
            if serving(pid, folder):
                os.kill(pid, signal.SIGKILL)
        os.remove(pid_file)
    for name in ("ports.txt", "ports.txt.new"):
        if os.path.exists(os.path.join(folder, name)):
            os.remove(os.path.join(folder, name))
    if os.path.isdir(folder):
        for name in os.listdir(folder):
            if name.startswith("device-temp-"):
                shutil.rmtree(os.path.join(folder, name))


if __name__ == "__main__":
    action, folder = sys.argv[1], os.path.abspath(sys.argv[2])
    {"start": start, "stop": stop, "serve": serve}[action](folder)
