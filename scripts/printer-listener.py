#!/usr/bin/env python3
"""Stands in for the printer on a loopback port and writes what it receives to files.

    printer-listener.py <output file> <port file>
    printer-listener.py --serve <folder> <port>

The first form listens on a free port, writes that port number to <port file> once it listens,
and exits after the sender has closed the connection (or after two minutes without one).

The second form listens on the given port until it is stopped and keeps every job it receives as
<folder>/job-<n>.kdw (n counting from 1). Jobs are the user's documents: each file is new, mode
0600, and the folder is the user's own, mode 0700 (made when missing; a link or another user's
folder is refused)."""
import os
import socket
import stat
import sys


def new_file(path: str, replace: bool):
    """A file of mode 0600 that no link leads to; with replace, one already there is truncated."""
    flags = os.O_WRONLY | os.O_CREAT | os.O_NOFOLLOW | os.O_CLOEXEC
    flags |= os.O_TRUNC if replace else os.O_EXCL
    return os.fdopen(os.open(path, flags, 0o600), "wb")


def receive(connection: socket.socket, output: str, replace: bool) -> None:
    with connection, new_file(output, replace) as received:
        connection.settimeout(60)
        while chunk := connection.recv(65536):
            received.write(chunk)


def private_folder(folder: str) -> None:
    os.makedirs(folder, mode=0o700, exist_ok=True)
    info = os.lstat(folder)
    if not stat.S_ISDIR(info.st_mode) or info.st_uid != os.getuid():
        raise OSError(f"{folder} is not a folder of this user")
    os.chmod(folder, 0o700)


def once(output: str, port_file: str) -> int:
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as server:
        server.bind(("127.0.0.1", 0))
        server.listen(1)
        server.settimeout(120)
        with open(port_file, "w") as port:
            port.write(f"{server.getsockname()[1]}\n")
        connection, _ = server.accept()
        receive(connection, output, True)
    return 0


def serve(folder: str, port: int) -> int:
    private_folder(folder)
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
                receive(connection, output, False)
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
        except OSError as error:
            print(f"printer-listener: {error}", file=sys.stderr)
            return 1
    if len(sys.argv) == 3 and not sys.argv[1].startswith("-"):
        return once(sys.argv[1], sys.argv[2])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
