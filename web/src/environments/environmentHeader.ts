// The environment header, for other areas.

export { EnvironmentHeader } from "./header/EnvironmentHeader";
