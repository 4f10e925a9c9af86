// The environment's members and the people it offers, for other areas.

export { EnvironmentMembersProvider } from "./sharing/EnvironmentMembersProvider";
export { environmentMembersLightQuery, environmentMembersQuery, environmentPeople, useEnvironmentMembers } from "./sharing/environmentMembers";
