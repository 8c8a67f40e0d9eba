# Password-protected pages are enciphered with AES-256-GCM under a key derived
# with PBKDF2-SHA-256: OpenSSL's implementations.
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
target_link_libraries(${PAVOLINE_FLOOR_TARGET} PUBLIC OpenSSL::Crypto)
