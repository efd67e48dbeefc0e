#!/usr/bin/env python3
"""Stands in for a printer's status service: answers HTTP GET requests on a loopback port from
a table of answers, and records every request.

    device-status-server.py <answers file> <port file> <request log> [--silent]

The answers file is JSON, read again for every request so a test may change it between
queries: {"<path and query>": {"status": 200, "body": "<text>"}, ...}. A request whose path and
query are not in the table gets 404. Each request's path and query is appended to the request
log, one per line, before the answer is sent. With --silent the server accepts connections and
reads the requests but never answers (a dead device). Listens on 127.0.0.1 on a free port,
writes the port number to <port file> once it listens, and exits when killed or after ten
minutes."""
import http.server
import json
import sys
import os
import socketserver
import threading


def main() -> int:
    args = [a for a in sys.argv[1:] if a != "--silent"]
    silent = "--silent" in sys.argv[1:]
    if len(args) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    answers_file, port_file, request_log = args
    log_lock = threading.Lock()

    def record(target: str) -> None:
        with log_lock, open(request_log, "a", encoding="utf-8") as log:
            log.write(target + "\n")

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def do_GET(self) -> None:  # noqa: N802 (the server's naming)
            record(self.path)
            if silent:
                # Hold the connection open without a word until the client gives up.
                try:
                    self.connection.settimeout(120)
                    while self.connection.recv(4096):
                        pass
                except OSError:
                    pass
                self.close_connection = True
                return
            try:
                with open(answers_file, encoding="utf-8") as table:
                    answers = json.load(table)
            except (OSError, ValueError):
                answers = {}
            answer = answers.get(self.path)
            status = int(answer.get("status", 200)) if answer else 404
            body = (answer.get("body", "") if answer else "").encode("utf-8")
            self.send_response(status)
            self.send_header("Content-Type", "application/xml")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *unused) -> None:
            pass

    # A plain threading TCP server: the HTTP server's bind looks up the host's full name,
    # which can stall where no resolver answers.
    class Server(socketserver.ThreadingMixIn, socketserver.TCPServer):
        daemon_threads = True
        allow_reuse_address = True

    server = Server(("127.0.0.1", 0), Handler)
    with open(port_file + ".part", "w") as port:
        port.write(f"{server.server_address[1]}\n")
    os.rename(port_file + ".part", port_file)
    timer = threading.Timer(600, server.shutdown)
    timer.daemon = True
    timer.start()
    server.serve_forever()
    return 0


if __name__ == "__main__":
    sys.exit(main())
