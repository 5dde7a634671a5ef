# Identity values and protected text: the self-wiping text holder, stored
# texts of the deployment, the protected-text codec, the machine and device
# identifiers.
set(ROOMCORE_IDENTITY_SOURCES
  SecureString.cpp SecureString.h
  StoredText.cpp StoredText.h
  ProtectedText.cpp ProtectedText.h
  IdentitySettings.cpp IdentitySettings.h
  MachineId.cpp MachineId.h
  DeviceId.cpp DeviceId.h
)
