// Shown over everything while the page's lazily loaded parts and the user's language load.

import appIcon from "../../../images/favicon.png";
import "./SplashScreen.css";

export function SplashScreen() {
  return (
    <div className="oxel-splash" role="status" aria-busy="true">
      <img className="oxel-splash__icon" src={appIcon} width={80} height={80} alt="Oxel logo" />
    </div>
  );
}
