# The update key. The program accepts a release only when its manifest is signed with the private half;
# the public half is built in. NIMBO_UPDATE_KEY_HEX is the public key as 64 hex digits for the sources;
# NIMBO_UPDATE_DEMO_KEY is the private half of the demo key (empty when a real key was given).
set(NIMBO_UPDATE_PUBLIC_KEY "" CACHE STRING
  "Ed25519 public key releases are signed for, as 64 hex digits (sign-update --public-key KEY.pem prints it); empty: a demo key made in the build folder")

find_package(OpenSSL 3.0 REQUIRED COMPONENTS Crypto)

if(NIMBO_UPDATE_PUBLIC_KEY)
  string(STRIP "${NIMBO_UPDATE_PUBLIC_KEY}" nimbo_key)
  string(TOLOWER "${nimbo_key}" nimbo_key)
  if(NOT nimbo_key MATCHES "^[0-9a-f]+$")
    message(FATAL_ERROR "NIMBO_UPDATE_PUBLIC_KEY must be hex digits only; got '${NIMBO_UPDATE_PUBLIC_KEY}'")
  endif()
  string(LENGTH "${nimbo_key}" nimbo_key_length)
  if(NOT nimbo_key_length EQUAL 64)
    message(FATAL_ERROR "NIMBO_UPDATE_PUBLIC_KEY must be 64 hex digits (a 32-byte Ed25519 public key); got ${length}")
  endif()
  set(NIMBO_UPDATE_KEY_HEX "${nimbo_key}")
  set(NIMBO_UPDATE_DEMO_KEY "")
  return()
endif()

# No key given: a demo key pair of this build folder. It stays out of the application folder and out of the
# repository; it signs the demo portal's releases and lets the tests publish their own.
set(nimbo_demo_dir "${CMAKE_BINARY_DIR}/update-demo-key")
set(NIMBO_UPDATE_DEMO_KEY "${nimbo_demo_dir}/private.pem")
find_program(NIMBO_OPENSSL openssl)
if(NOT NIMBO_OPENSSL)
  message(FATAL_ERROR "The openssl command makes the demo update key; install it (scripts/install-deps.sh) or set NIMBO_UPDATE_PUBLIC_KEY")
endif()
if(NOT EXISTS "${NIMBO_UPDATE_DEMO_KEY}")
  file(MAKE_DIRECTORY "${nimbo_demo_dir}")
  execute_process(COMMAND "${NIMBO_OPENSSL}" genpkey -algorithm ed25519 -out "${NIMBO_UPDATE_DEMO_KEY}"
                  RESULT_VARIABLE nimbo_failed ERROR_VARIABLE nimbo_why)
  if(nimbo_failed)
    file(REMOVE "${NIMBO_UPDATE_DEMO_KEY}")
    message(FATAL_ERROR "Could not make the demo update key: ${nimbo_why}")
  endif()
  file(CHMOD "${NIMBO_UPDATE_DEMO_KEY}" PERMISSIONS OWNER_READ OWNER_WRITE)
endif()
# The public half in DER is a fixed 12-byte header followed by the 32 key bytes.
execute_process(COMMAND "${NIMBO_OPENSSL}" pkey -in "${NIMBO_UPDATE_DEMO_KEY}" -pubout -outform DER
                        -out "${nimbo_demo_dir}/public.der"
                RESULT_VARIABLE nimbo_failed ERROR_VARIABLE nimbo_why)
if(nimbo_failed)
  message(FATAL_ERROR "Could not read the demo update key ${NIMBO_UPDATE_DEMO_KEY}: ${nimbo_why}")
endif()
file(READ "${nimbo_demo_dir}/public.der" nimbo_der HEX)
if(NOT nimbo_der MATCHES "^302a300506032b6570032100([0-9a-f]+)$")
  message(FATAL_ERROR "${NIMBO_UPDATE_DEMO_KEY} is not an Ed25519 key")
endif()
set(NIMBO_UPDATE_KEY_HEX "${CMAKE_MATCH_1}")
message(STATUS "Update key: demo key ${NIMBO_UPDATE_DEMO_KEY} (set NIMBO_UPDATE_PUBLIC_KEY for a real one)")
