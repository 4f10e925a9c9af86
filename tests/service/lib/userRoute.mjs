// A route of the signed-in user that answers `status` with the body its handler gives.

import { signedInUser } from "./environmentRecords.mjs";

export function userRoute(handle, status = 200) {
  return (context) => ({ status, body: handle(context, signedInUser(context)) });
}

export const bodyOf = (context) => context.body ?? {};
