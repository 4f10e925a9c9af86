// "invite": the people to invite. Continue lists the address still in the field, sends
// the invitations not sent yet and moves on; a failed sending stays on the step.

import { useTranslation } from "../../../kit/hooks/useTranslation";
import { toast } from "../../../kit/toast";
import { useOnboardingContext } from "../onboardingContext";
import { useOnboardingNav } from "../onboardingNav";
import { useSendInvitations } from "../useSendInvitations";
import { InvitationEditor, useInvitationDraft } from "../../../settings/InvitationEditor";
import { StepActions, StepPage } from "./StepActions";

export function InviteStep() {
  const { t } = useTranslation();
  const { invites, addInvite, removeInvite } = useOnboardingContext();
  const { goNext } = useOnboardingNav();
  const sendInvitations = useSendInvitations();
  const draft = useInvitationDraft(invites, addInvite);

  const onContinue = () => {
    const added = draft.takeForContinue();
    if (added === false) return;
    void goNext(async () => {
      try {
        await sendInvitations(added ? [added] : []);
      } catch (error) {
        toast.error(t("something_went_wrong", "Algo deu errado. Tente novamente mais tarde."));
        throw error;
      }
    });
  };

  return (
    <StepPage
      title={t("onboarding.invite.title", "Convide sua equipe")}
      description={t("onboarding.invite.description", "Convide quem trabalha com você. Dá para fazer isso depois também.")}
    >
      <InvitationEditor draft={draft} invites={invites} onRemove={removeInvite} />
      <StepActions onContinue={onContinue} />
    </StepPage>
  );
}
