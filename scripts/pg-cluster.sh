#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for the tests, on a local socket only.
#   pg-cluster.sh start DIR   -> prints the URI of an empty database "bx_test"
#   pg-cluster.sh stop DIR
# As root the server runs as the "postgres" system user (PostgreSQL refuses root).
set -euo pipefail
cmd=$1
dir=$2
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -n "$bin" ] || { echo "PostgreSQL is not installed" >&2; exit 1; }
port=${BX_PG_PORT:-54329}
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}
case "$cmd" in
  start)
    mkdir -p "$dir"
    [ "$(id -u)" -eq 0 ] && chown postgres "$dir"
    as_owner "$bin/initdb" -D "$dir/data" -U bx --auth=trust -E UTF8 --no-sync >"$dir/initdb.log" 2>&1
    as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
      -o "-k $dir -p $port -c listen_addresses='' -c fsync=off -c max_connections=200" start >/dev/null
    as_owner "$bin/createdb" -h "$dir" -p "$port" -U bx bx_test
    as_owner "$bin/psql" -q -h "$dir" -p "$port" -U bx -d bx_test -c "CREATE EXTENSION citext" >/dev/null
    echo "postgresql://bx@localhost:$port/bx_test?host=$dir"
    ;;
  stop)
    [ -d "$dir/data" ] && as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$dir"
    ;;
  *) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
