# Build-time settings of the native program. Override any of them with -D on the cmake line.
set(OXEL_BUNDLE_IDENTIFIER "com.oxel.client" CACHE STRING "Reverse-domain bundle identifier (15 characters)")
set(OXEL_UPDATE_SERVER "https://updates.oxel.app" CACHE STRING "Base address of the update server")
# Base64 of a minisign public-key file (comment line and key line).
set(OXEL_UPDATE_PUBKEY "dW50cnVzdGVkIGNvbW1lbnQ6IG1pbmlzaWduIHB1YmxpYyBrZXkgQjVDRTRCNEYxQjNFQUMwRApSV1FOckQ0YlQwdk90WXZHNTFBOXlnYmVENGRjTCtUbnBQSUlSVVU2eVdHR1cvcVJQQ2kyeTloTAo=" CACHE STRING "Minisign public key that signs update packages")
set(OXEL_PACKAGE_DESCRIPTION "A desktop client for the Oxel work-management service" CACHE STRING "Package description")
