// The invitation list editor of the onboarding team step, for the other places that invite people.

export { InvitationEditor, useInvitationDraft, type InvitationDraft } from "./onboarding/steps/InvitationEditor";
