// The identities an avatar may complete itself from: the members of the open environment.
// The environment members provider supplies the lookup; without it, avatars show what they are given.

import { createContext, useContext, type ReactNode } from "react";

export type MemberLookup = (id: string | number) => Record<string, unknown> | undefined;

const MemberIdentityContext = createContext<MemberLookup | null>(null);

export function MemberIdentityProvider({ lookup, children }: { lookup: MemberLookup; children: ReactNode }) {
  return <MemberIdentityContext.Provider value={lookup}>{children}</MemberIdentityContext.Provider>;
}

export function useMemberLookup(): MemberLookup | null {
  return useContext(MemberIdentityContext);
}
