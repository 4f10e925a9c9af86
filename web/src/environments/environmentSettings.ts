// The environment settings' queue entity and its handler, for the shared flows' tests and boot.

export { ENVIRONMENT_SETTINGS_ENTITY, registerEnvironmentSettingsHandler } from "./settings/environmentSettingsOps";
