#!/usr/bin/env python3
"""Stands in for the printer on a loopback port and writes what it receives to files.

    printer-listener.py <output file> <port file>
    printer-listener.py --serve <folder> <port>

The first form listens on a free port, writes that port number to <port file> once it listens,
and exits after the sender has closed the connection (or after two minutes without one).

The second form listens on the given port until it is stopped and keeps every job it receives as
<folder>/job-<n>.kdw (n counting from 1); the folder is made when missing."""
import os
import socket
import sys


def receive(connection: socket.socket, output: str, mode: str) -> None:
    with connection, open(output, mode) as received:
        connection.settimeout(60)
        while chunk := connection.recv(65536):
            received.write(chunk)


def once(output: str, port_file: str) -> int:
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as server:
        server.bind(("127.0.0.1", 0))
        server.listen(1)
        server.settimeout(120)
        with open(port_file, "w") as port:
            port.write(f"{server.getsockname()[1]}\n")
        connection, _ = server.accept()
        receive(connection, output, "wb")
    return 0


def serve(folder: str, port: int) -> int:
    os.makedirs(folder, mode=0o755, exist_ok=True)
    # The spooler's backend runs as another user; it only needs to reach the port.
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as server:
        server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        server.bind(("127.0.0.1", port))
        server.listen(4)
        print(f"printer listening on 127.0.0.1:{port}, jobs go to {folder}", flush=True)
        count = 0
        while True:
            connection, _ = server.accept()
            count += 1
            while os.path.exists(os.path.join(folder, f"job-{count}.kdw")):
                count += 1
            output = os.path.join(folder, f"job-{count}.kdw")
            try:
                receive(connection, output, "xb")
            except OSError as error:
                print(f"job {count}: {error}", file=sys.stderr, flush=True)
                continue
            print(f"received {output} ({os.path.getsize(output)} bytes)", flush=True)


def main() -> int:
    if len(sys.argv) == 4 and sys.argv[1] == "--serve" and sys.argv[3].isdigit():
        try:
            return serve(sys.argv[2], int(sys.argv[3]))
        except KeyboardInterrupt:
            return 0
    if len(sys.argv) == 3 and not sys.argv[1].startswith("-"):
        return once(sys.argv[1], sys.argv[2])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
