import { useEnvironmentContext } from "../../core/currentEnvironment/environmentContext";
import { environmentPermission, type EnvironmentPermission } from "./environmentAccess";

/** The access checks of the selected environment. */
export function useEnvironmentPermission(): EnvironmentPermission {
  return environmentPermission(useEnvironmentContext().environment);
}
